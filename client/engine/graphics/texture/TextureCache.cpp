/*
 * Maps exact paths to shared textures, where a successful `Find` and an `Add` of a new path each
 * count one user.
 */
#include "client/engine/graphics/texture/TextureCache.h"

CTextureCache& CTextureCache::GetInstance()
{
    // Never destroyed, because textures in static objects still release their entries at exit.
    static CTextureCache& cache = *new CTextureCache;
    return cache;
}

ComPtr<IDirect3DTexture8> CTextureCache::Find(std::string_view path)
{
    const auto entry = m_entries.find(path);
    if (entry == m_entries.end())
        return nullptr;
    ++entry->second.useCount;
    return entry->second.texture;
}

void CTextureCache::Add(std::string_view path, std::string_view folder, ComPtr<IDirect3DTexture8> texture)
{
    m_entries.emplace(path, CTextureCacheEntry{std::string(folder), std::move(texture)});
}

void CTextureCache::Release(std::string_view path, const IDirect3DTexture8* texture)
{
    const auto entry = m_entries.find(path);
    // The count drops only after the pointer has matched: with two users it goes from 2 to 1 and
    // the entry stays, then to 0 and it is erased.
    if (entry != m_entries.end() && entry->second.texture.Get() == texture && --entry->second.useCount == 0)
        m_entries.erase(entry);
}

void CTextureCache::PurgeFolder(std::string_view folder)
{
    // Textures still held by their users live on through those references.
    std::erase_if(m_entries, [folder](const auto& entry) { return entry.second.folder == folder; });
}

void CTextureCache::Clear()
{
    m_entries.clear();
}
