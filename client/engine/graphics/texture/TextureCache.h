#pragma once

#include "client/engine/graphics/device/Direct3D.h"

#include <map>
#include <string>
#include <string_view>

/// The textures that `CTexture` objects share, by exact path, each with a count of its users. Main thread only.
class CTextureCache
{
public:
    static CTextureCache& GetInstance();

    /// Counts one more user of the path's texture and returns it; null when there is none.
    ComPtr<IDirect3DTexture8> Find(std::string_view path);

    /// Enters a texture with one user. A path that is already present stays as it is.
    void Add(std::string_view path, std::string_view folder, ComPtr<IDirect3DTexture8> texture);

    /// Counts one user less and drops the entry with the last. Naming the texture keeps a user from before a purge
    /// from being counted against a later load of the same path.
    void Release(std::string_view path, const IDirect3DTexture8* texture);

    /// Drops every entry loaded from exactly this folder, used or not.
    void PurgeFolder(std::string_view folder);
    void Clear();

    size_t GetCount() const { return m_entries.size(); }

private:
    struct CTextureCacheEntry
    {
        std::string folder;
        ComPtr<IDirect3DTexture8> texture;
        int useCount = 1;
    };

    std::map<std::string, CTextureCacheEntry, std::less<>> m_entries;
};
