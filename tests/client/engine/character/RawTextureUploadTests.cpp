/*
 * Uploads a small hand-made source into managed Direct3D 8 textures and reads single texels back
 * through a lock. Each source level is filled with its own byte, so the value of a texel tells
 * which level it came from. One test follows where the levels land when the first is skipped, the
 * other goes through uploads that must be refused.
 */
#include "client/engine/character/mesh/RawTextureUpload.h"
#include "client/engine/graphics/texture/TextureLock.h"
#include "tests/support/graphics/TestDevice.h"

#include <gmock/gmock.h>

namespace
{
/// Levels of 8, 4 and 2 texels a side in the lower right quarter, whose bytes are all 1, 2 and 3.
RawTexture ThreeLevels(D3DFORMAT format)
{
    RawTexture source{.format = format};
    // The fill byte is worked out before push_back adds the level, so the first level holds 1, not
    // 2.
    for (const int side : {8, 4, 2})
        source.levels.push_back({side, side, side, side, Bytes(side * side * 4, source.levels.size() + 1)});
    return source;
}

class RawTextureUpload : public test::GraphicsTest
{
protected:
    ComPtr<IDirect3DTexture8> MakeTexture(UINT side, D3DFORMAT format = D3DFMT_A8R8G8B8, UINT levels = 3)
    {
        ComPtr<IDirect3DTexture8> texture;
        EXPECT_EQ(Device()->CreateTexture(side, side, levels, 0, format, D3DPOOL_MANAGED, texture.Put()), D3D_OK);
        return texture;
    }

    static uint32_t Texel(const ComPtr<IDirect3DTexture8>& texture, UINT level, UINT x, UINT y)
    {
        return CTextureLock(texture.Get(), level).Row<uint32_t>(y)[x];
    }
};
} // namespace

TEST_F(RawTextureUpload, SkipsReducedLevelsAndFillsOnlyItsRectangle)
{
    const auto texture = MakeTexture(8);
    // With one level skipped, source level 1 (4 texels at 4, 4) lands in texture level 0 and
    // source level 2 (2 texels at 2, 2) in level 1. Texel (3, 5) lies just left of the rectangle
    // and must stay untouched.
    ASSERT_TRUE(UploadRawTexture(ThreeLevels(D3DFMT_X8R8G8B8), *texture, 1));
    EXPECT_EQ(Texel(texture, 0, 4, 4), 0x02020202u);
    EXPECT_EQ(Texel(texture, 0, 7, 7), 0x02020202u);
    EXPECT_NE(Texel(texture, 0, 3, 5), 0x02020202u);
    EXPECT_EQ(Texel(texture, 1, 3, 3), 0x03030303u);

    // A texture made at the reduced size, with one level fewer, has its last level filled too.
    const auto reduced = MakeTexture(8, D3DFMT_A8R8G8B8, 2);
    ASSERT_TRUE(UploadRawTexture(ThreeLevels(D3DFMT_X8R8G8B8), *reduced, 1));
    EXPECT_EQ(Texel(reduced, 0, 4, 4), 0x02020202u);
    EXPECT_EQ(Texel(reduced, 1, 3, 3), 0x03030303u);
}

TEST_F(RawTextureUpload, RefusesWhatDoesNotSuitTheTexture)
{
    const RawTexture source = ThreeLevels(D3DFMT_A8R8G8B8);
    // Refused in turn: another pixel format, a rectangle that reaches 16 in a texture of 8, and a
    // skip of three that leaves no source level.
    EXPECT_FALSE(UploadRawTexture(source, *MakeTexture(16, D3DFMT_R5G6B5), 0));
    EXPECT_FALSE(UploadRawTexture(source, *MakeTexture(8), 0));
    EXPECT_FALSE(UploadRawTexture(source, *MakeTexture(16), 3));
}
