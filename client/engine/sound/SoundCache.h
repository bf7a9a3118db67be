#pragma once

#include "common/base/Text.h"

#include <map>
#include <memory>

/// Owns the sounds of one kind by the name key of their file, so that two names with one key share a sound.
///
/// The cap is soft. While the cache is above it, each request costs the idle sounds one life, and only those that have
/// none left are deleted.
template <typename Sound>
class CSoundCache
{
public:
    explicit CSoundCache(int lifePerRequest) : m_lifePerRequest(lifePerRequest) {}

    /// Purges, then gives the cached sound or the one that `load` makes. A null result is not cached.
    template <typename Load>
    Sound* Request(std::string_view fileName, size_t cap, Load load)
    {
        Purge(cap);
        const uint32_t key = NameKey(fileName);
        auto entry = m_entries.find(key);
        if (entry == m_entries.end())
        {
            std::unique_ptr<Sound> sound = load();
            if (!sound)
                return nullptr;
            entry = m_entries.emplace(key, Entry{std::move(sound)}).first;
        }
        entry->second.life += m_lifePerRequest;
        return entry->second.sound.get();
    }

    Sound* Find(std::string_view fileName) const
    {
        const auto entry = m_entries.find(NameKey(fileName));
        return entry != m_entries.end() ? entry->second.sound.get() : nullptr;
    }

    void StopAll()
    {
        for (auto& [key, entry] : m_entries)
            entry.sound->Stop();
    }

    void Clear() { m_entries.clear(); }
    /// Deletes every sound that is not playing, whatever the cap and their lives, and returns how many are left.
    size_t ForgetIdle()
    {
        std::erase_if(m_entries, [](const auto& entry) { return !entry.second.sound->IsSoundPlaying(); });
        return m_entries.size();
    }
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry
    {
        std::unique_ptr<Sound> sound;
        int64_t life = 0;
    };

    void Purge(size_t cap)
    {
        for (auto entry = m_entries.begin(); entry != m_entries.end() && m_entries.size() > cap;)
        {
            const bool isSpent = !entry->second.sound->IsSoundPlaying() && --entry->second.life < 0;
            entry = isSpent ? m_entries.erase(entry) : std::next(entry);
        }
    }

    std::map<uint32_t, Entry> m_entries;
    int m_lifePerRequest;
};
