/*
 * Fills a Direct3D texture from raw level data, pairing each texture level with a source level and
 * copying it row by row into a locked rectangle.
 */
#include "client/engine/character/mesh/RawTextureUpload.h"

#include <algorithm>
#include <cstring>

namespace
{
bool UploadLevel(const RawTextureLevel& source, int bitsPerPixel, IDirect3DTexture8& texture, UINT level)
{
    D3DSURFACE_DESC target{};
    if (FAILED(texture.GetLevelDesc(level, &target)) || GetFormatBitsPerPixel(target.Format) != bitsPerPixel)
        return false;
    // A level without texels counts as done, though its format must still match, and no row size
    // is worked out for it.
    if (source.texels.empty())
        return true;

    const RECT area{source.x, source.y, source.x + source.width, source.y + source.height};
    D3DLOCKED_RECT locked{};
    if (area.right > static_cast<LONG>(target.Width) || area.bottom > static_cast<LONG>(target.Height) ||
        FAILED(texture.LockRect(level, &locked, &area, D3DLOCK_NOSYSLOCK)))
        return false;

    // Source rows are packed while locked rows lie Pitch bytes apart, so 4096 bytes over 32 rows
    // are copied 128 at a time.
    const size_t rowSize = source.texels.size() / source.height;
    for (int row = 0; row < source.height; ++row)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + row * locked.Pitch, &source.texels[row * rowSize], rowSize);
    texture.UnlockRect(level);
    return true;
}
} // namespace

bool UploadRawTexture(const RawTexture& source, IDirect3DTexture8& texture, size_t reduction)
{
    if (reduction >= source.levels.size())
        return false;

    // The texture was made without the reduced levels already, so every level it has can be filled from the data.
    const size_t count = std::min<size_t>(texture.GetLevelCount(), source.levels.size() - reduction);
    // With 5 source levels and a reduction of 2, texture level 0 takes source level 2.
    for (UINT level = 0; level < count; ++level)
    {
        if (!UploadLevel(source.levels[reduction + level], GetFormatBitsPerPixel(source.format), texture, level))
            return false;
    }
    return true;
}
