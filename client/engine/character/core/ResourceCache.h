#pragma once

#include "client/engine/character/core/NameTable.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

template <class Object>
class CY3DResourceCache;
class CY3DAniPack;

/// A counted reference to an object of a cache. The empty handle is {null, null id, null}.
template <class Object>
struct CY3DResourceHandle
{
    Object* object = nullptr;
    Y3DId id = kNullId;
    CY3DResourceCache<Object>* cache = nullptr;

    /// Gives the reference back to its cache, when it has one, and empties the handle.
    void Release()
    {
        if (cache)
            cache->Release(id);
        *this = {};
    }
};

/// Files that many models share, read once and counted. `Object` has `bool Read(const std::string& path)`.
/// Keys are the ids in the file-name table of the full paths. Main thread only.
template <class Object>
class CY3DResourceCache
{
public:
    using Handle = CY3DResourceHandle<Object>;

    /// Keeps a copy that ends with a separator; an empty folder leaves the cache as it is.
    void SetFolder(std::string_view folder)
    {
        if (folder.empty())
            return;
        m_folder = std::string(folder);
        if (folder.back() != '/' && folder.back() != '\\')
            *m_folder += '/';
    }
    const std::optional<std::string>& GetFolder() const { return m_folder; }

    /// Folder + `name`, read on first use. A file that cannot be read gives the empty handle and false, and is tried
    /// again next time.
    std::pair<bool, Handle> Acquire(const char* name)
    {
        if (!name)
            return {false, {}};
        // Models ask again at every change of motion: the path is put together in a kept buffer.
        m_path.assign(m_folder ? *m_folder : std::string_view());
        m_path += name;
        const Y3DId id = Y3DNames().fileNames.Intern(m_path);
        Entry& entry = m_entries[id];
        if (!entry.object)
        {
            auto object = std::make_unique<Object>();
            if (const std::string path = m_path; !object->Read(path))
                return {false, {}};
            entry.object = std::move(object);
        }
        ++entry.references;
        return {true, {entry.object.get(), id, this}};
    }

    /// Acquire, in the animation-pack cache.
    std::pair<bool, Handle> GetAnimationPack(const char* name) requires std::is_same_v<Object, CY3DAniPack>
    {
        return Acquire(name);
    }

    /// False for an id that is not held. The last reference frees the object.
    bool Release(Y3DId id)
    {
        const auto found = m_entries.find(id);
        if (found == m_entries.end())
            return false;
        if (found->second.references-- <= 1)
            m_entries.erase(found);
        return true;
    }

    /// Frees every object, whatever its references.
    void Clear() { m_entries.clear(); }

    /// 0 for an id that is not held.
    int GetReferenceCount(Y3DId id) const
    {
        const auto found = m_entries.find(id);
        return found == m_entries.end() ? 0 : found->second.references;
    }
    size_t GetEntryCount() const { return m_entries.size(); }

private:
    struct Entry
    {
        int references = 0;
        std::unique_ptr<Object> object;
    };

    std::optional<std::string> m_folder;
    std::string m_path;
    std::map<Y3DId, Entry> m_entries;
};

using CY3DAniPackHandle = CY3DResourceHandle<CY3DAniPack>;

/// Its folder is the data folder's "Ani".
CY3DResourceCache<CY3DAniPack>& AnimationPackCache();
