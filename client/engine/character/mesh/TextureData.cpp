/*
 * Reads one outfit picture from disk into memory and later copies its mip levels into a texture
 * that the caller owns.
 */
#include "client/engine/character/mesh/TextureData.h"

#include "client/engine/character/mesh/RawTextureUpload.h"
#include "client/engine/graphics/texture/TexturePool.h"
#include "common/base/File.h"

bool CY3DTextureData::Read(std::string_view path)
{
    const std::optional<Bytes> file = ReadWholeFile(path);
    std::optional<RawTexture> texture = file ? ReadRawTexture(*file) : std::nullopt;
    if (!texture)
        return false;
    m_texture = std::move(*texture);
    return true;
}

bool CY3DTextureData::Upload(IDirect3DTexture8& texture) const
{
    const auto reduction = static_cast<size_t>(std::max(CTexturePool::GetMipSkipCount(), 0));
    // The clamp leaves the last level to copy: three levels and a reduction of 5 skip 2.
    return UploadRawTexture(m_texture, texture, std::min(reduction, m_texture.levels.size() - 1));
}
