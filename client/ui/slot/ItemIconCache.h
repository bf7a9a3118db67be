#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTexture;

/// The icon textures of items and skills, loaded from the interface texture folder once per path and shared by every
/// slot and tooltip. A file that is missing leaves its texture empty, and is not asked for again.
class CItemIconCache
{
public:
    static CItemIconCache& GetInstance();

    CItemIconCache() = default;
    CItemIconCache(const CItemIconCache&) = delete;
    CItemIconCache& operator=(const CItemIconCache&) = delete;
    ~CItemIconCache();

    /// "item\<name>.dds": item icon names carry no extension. Null for an empty name.
    const CTexture* GetItemIcon(std::string_view name);
    /// "item\<name>", or "item\d<name>" for the grey icon: skill icon names carry their extension.
    const CTexture* GetSkillIcon(std::string_view name, bool normal);

    size_t GetItemIconCount() const { return m_items.size(); }
    size_t GetSkillIconCount() const { return m_skills.size(); }
    /// Deletes every texture, as when the device goes.
    void Clear();

private:
    struct Entry
    {
        std::string path;
        std::unique_ptr<CTexture> texture;
    };

    static const CTexture* Find(std::vector<Entry>& list, const std::string& path);

    std::vector<Entry> m_items;
    std::vector<Entry> m_skills;
};
