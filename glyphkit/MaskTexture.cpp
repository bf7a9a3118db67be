/*
 * Sizes, creates and fills the textures that hold text masks, one A4R4G4B4 texel per mask pixel.
 */
#include "glyphkit/MaskTexture.h"

#include "client/engine/graphics/texture/TextureLock.h"

#include <algorithm>
#include <bit>

int Pow2Size(int size)
{
    // Raising to 4 comes before the cast, so zero or a negative size gives 4 instead of a huge
    // unsigned number; 5 gives 8, and 8 stays 8.
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(size, 4))));
}

bool MaskTexture::Create(IDirect3DDevice8* device, int minWidth, int minHeight)
{
    width = Pow2Size(minWidth);
    height = Pow2Size(minHeight);
    return device &&
           SUCCEEDED(device->CreateTexture(width, height, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, texture.Put()));
}

void MaskTexture::Write(const TFontOneImage& mask, int firstColumn) const
{
    if (!texture)
        return;
    const CTextureLock lock(texture.Get());
    for (int y = 0; lock && y < height; ++y)
    {
        uint16_t* row = lock.Row<uint16_t>(y);
        for (int x = 0; x < width; ++x)
            row[x] = mask.IsCovered(firstColumn + x, y) ? 0xFFFF : 0;
    }
}
