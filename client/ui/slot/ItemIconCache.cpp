/*
 * Loads each icon on its first request and returns the same pointer afterwards, with separate
 * lists for items and skills. Clear ends the life of every pointer handed out before it.
 */
#include "client/ui/slot/ItemIconCache.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/texture/Texture.h"

CItemIconCache& CItemIconCache::GetInstance()
{
    static CItemIconCache s_cache;
    return s_cache;
}

CItemIconCache::~CItemIconCache()
{
    Clear();
}

void CItemIconCache::Clear()
{
    m_items.clear();
    m_skills.clear();
}

const CTexture* CItemIconCache::GetItemIcon(std::string_view name)
{
    // An item without an icon name has no picture; there is no file to look for.
    if (name.empty())
        return nullptr;
    return Find(m_items, "item\\" + std::string(name) + ".dds");
}

const CTexture* CItemIconCache::GetSkillIcon(std::string_view name, bool normal)
{
    if (name.empty())
        return nullptr;
    return Find(m_skills, (normal ? "item\\" : "item\\d") + std::string(name));
}

const CTexture* CItemIconCache::Find(std::vector<Entry>& list, const std::string& path)
{
    for (const Entry& entry : list)
    {
        if (entry.path == path)
            return entry.texture.get();
    }

    auto texture = std::make_unique<CTexture>();
    // The texture folder is a shared setting, so it is switched for this one load and then put
    // back for other loaders.
    const std::string folder = GetTextureFolder();
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    texture->Load(path);
    SetTextureFolder(folder);
    // Growing the list moves only the owning pointers, so textures handed out earlier stay where
    // they are.
    return list.emplace_back(Entry{path, std::move(texture)}).texture.get();
}
