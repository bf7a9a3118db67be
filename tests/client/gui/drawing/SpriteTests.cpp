/*
 * Sprites, texture records and images are drawn or edited here, and the result is compared pixel
 * by pixel with values worked out in the test. The drawing tests build a source picture by
 * formula, set the device states that matter, render one frame and read it back, so a wrong texel,
 * seam or offset shows at its coordinates. The fixture supplies the device and empties the shared
 * image list after each test. The last two tests check clipping in memory and the loading of the
 * interface sheets, which needs the data paths set first.
 */
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/TempFolder.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <functional>
#include <numbers>

namespace
{
class Sprites : public test::GraphicsTest
{
protected:
    // Leaves a margin of 10 pixels on each side of the 300 x 600 image drawn at (10, 10): 10 + 300
    // + 10 = 320 and 10 + 600 + 10 = 620.
    Sprites() : GraphicsTest({.width = 320, .height = 620}) {}
    ~Sprites() override { GetImageList().ReleaseImages(); }
};

/// No two neighbours are alike, and both depths hold it exactly.
uint32_t Pattern(int x, int y)
{
    // Red follows odd columns, green odd rows, and blue flips every 3 columns and every 5 rows, so
    // a shift by two pixels shows as well. Pattern(3, 0) is 0xFFFF00FF.
    return 0xFF000000 | (x % 2 ? 0xFF0000 : 0) | (y % 2 ? 0xFF00 : 0) | ((x / 3 + y / 5) % 2 ? 0xFF : 0);
}
} // namespace

TEST_F(Sprites, ALargeImageDrawsWithoutSeamsAtBothDepths)
{
    for (const int depth : {16, 32})
    {
        CGUIImage image({300, 600, depth, std::vector<uint32_t>(300 * 600)});
        for (int i = 0; i < 300 * 600; ++i)
            image.FillRect(i % 300, i / 300, 1, 1, Pattern(i % 300, i / 300));
        CGUISprite sprite;
        sprite.Create(image);

        const Image frame = RenderFrame([&] {
            SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}});
            sprite.Draw(10, 10);
        });
        // Starts at -10 to take in the margin, where anything but 0 means that the sprite drew
        // past its edge.
        for (int y = -10; y < 610; ++y)
        {
            for (int x = -10; x < 310; ++x)
            {
                const uint32_t expected = x >= 0 && x < 300 && y >= 0 && y < 600 ? Pattern(x, y) : 0;
                // The mask drops alpha and the low four bits of each channel. ASSERT stops at the
                // first wrong pixel instead of reporting up to 198,400 of them.
                ASSERT_EQ(frame.At(x + 10, y + 10) & 0xF0F0F0, expected & 0xF0F0F0) << depth << ": " << x << ", " << y;
            }
        }
    }
}

TEST_F(Sprites, ALargeImageIsSeenAtEveryMipLevel)
{
    // Drawn at a quarter of its texture's size, the quad samples a lower level, where the picture must have shrunk
    // with the padding around it still transparent.
    CGUIImage image({8, 8, 32, std::vector<uint32_t>(8 * 8, 0xFF20C040)});
    CGUISprite sprite;
    sprite.Create(image);
    const Image frame = RenderFrame([&] {
        SetRenderStates(Device(), {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}});
        // Direct3D samples only the largest level while the mip filter is off. Point filtering
        // takes a single texel of a single level, so no blending hides a wrong one.
        SetStageStates(Device(), {{0, D3DTSS_MINFILTER, D3DTEXF_POINT}, {0, D3DTSS_MIPFILTER, D3DTEXF_POINT}});
        sprite.DrawQuad(10, 10, 4, 4);
    });
    const size_t lit = test::CountOtherPixels(frame, 0);
    // Without this the comparison below would also hold for an empty frame, as 0 equals 0.
    EXPECT_GT(lit, 0u);
    EXPECT_EQ(test::CountPixels(frame, 0xFF20C040, 0), lit);
}

TEST_F(Sprites, ARecordCutsOrSqueezesItsSourceByTheScaleAndTurnsAboutItsPosition)
{
    // The most columns and rows that the formula below can tell apart within a byte: 63 * 4 + 3
    // and 31 * 8 + 7 are both 255.
    constexpr int kTextureWidth = 64;
    constexpr int kTextureHeight = 32;
    // Every texel differs from its neighbours and none is black.
    const auto texel = [](int u, int v) { return 0xFF000000u | (u * 4 + 3) << 16 | (v * 8 + 7) << 8 | 0x40; };
    std::vector<uint32_t> texels;
    for (int v = 0; v < kTextureHeight; ++v)
        for (int u = 0; u < kTextureWidth; ++u)
            texels.push_back(texel(u, v));
    CTexture texture;
    texture.CreateEmpty(kTextureWidth, kTextureHeight, 1, D3DFMT_A8R8G8B8);
    texture.FillTexture32(kTextureWidth, kTextureHeight, texels);

    CSpriteRecord record;
    record.Set(100, 50, 0, 0, 32, 16, &texture);
    record.scale = 0.5f;

    struct Case
    {
        const char* name;
        std::function<void(CSpriteRecord&)> draw;
        SheetRect drawn;
        /// The texel that a screen pixel inside `drawn` shows.
        std::function<uint32_t(int x, int y)> shows;
    };
    // The turned case keeps the scale of 0.5 and still shows all 32 x 16 texels. Centred on (100,
    // 50) and turned, they cover 16 x 32 pixels: 92 to 108 across and 34 to 66 down.
    const Case cases[] = {
        {"horizontal gauge",
         [&](CSpriteRecord& r) { r.DrawScaled(Device()); },
         {100, 50, 116, 66},
         [&](int x, int y) { return texel(x - 100, y - 50); }},
        {"vertical gauge",
         [&](CSpriteRecord& r) {
             // A vertical gauge loses its top. The offset (2, 3) puts the full picture at rows 53
             // to 69, and half of 16 rows leaves 61 to 69, starting with texel row 8.
             r.horizontal = false;
             r.DrawScaled(Device(), 255, 2, 3);
         },
         {102, 61, 134, 69},
         [&](int x, int y) { return texel(x - 102, y - 53); }},
        {"part",
         [&](CSpriteRecord& r) {
             // At full scale the part's left edge, texel column 8, lands on the record's own x,
             // hence x - 92 at x = 100.
             r.scale = 1;
             r.DrawPart(Device(), 255, {8, 0, 24, 16});
         },
         {100, 50, 116, 66},
         [&](int x, int y) { return texel(x - 92, y - 50); }},
        {"turned a quarter",
         [&](CSpriteRecord& r) { r.DrawRotated(Device(), std::numbers::pi_v<float> / 2); },
         {92, 34, 108, 66},
         [&](int x, int y) { return texel(y - 34, 107 - x); }},
    };
    for (const Case& c : cases)
    {
        // Each case draws a copy, so that a changed direction or scale does not reach the next
        // one.
        CSpriteRecord placed = record;
        const Image drawn = RenderFrame([&] {
            SetRenderStates(Device(), {{D3DRS_FOGENABLE, FALSE}});
            SetColorOp(Device(), 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
            SetStageStates(Device(), {{0, D3DTSS_MINFILTER, D3DTEXF_POINT}, {0, D3DTSS_MAGFILTER, D3DTEXF_POINT}});
            c.draw(placed);
        });
        for (int y = 20; y < 90; ++y)
        {
            for (int x = 80; x < 150; ++x)
            {
                const bool inside = x >= c.drawn.left && x < c.drawn.right && y >= c.drawn.top && y < c.drawn.bottom;
                ASSERT_EQ(drawn.At(x, y) & 0xFFFFFF, inside ? c.shows(x, y) & 0xFFFFFF : 0u)
                    << c.name << ": " << x << ", " << y;
            }
        }
    }

    record.visible = false;
    EXPECT_EQ(test::CountOtherPixels(RenderFrame([&] { record.DrawScaled(Device()); }), 0), 0u);
}

TEST_F(Sprites, ImageOperationsAreClipped)
{
    CGUIImage source = CGUIImage::CreateImage(4, 4);
    source.FillRect(-10, 2, 100, 100, 0xFF112233);
    CGUIImage target = CGUIImage::CreateImage(3, 3);
    // Source column 2 falls on target column -1 and is lost, column 3 on column 0. Rows 1 to 3 go
    // to 1 to 3, of which 3 is outside. Only row 2 is both filled and inside, so one pixel
    // arrives, at index 2 * 3 + 0 = 6.
    target.Blit({2, 1, 257, 257}, -1, 1, source);
    EXPECT_THAT(std::vector(target.GetPixels().begin(), target.GetPixels().end()),
                testing::ElementsAre(0, 0, 0, 0, 0, 0, 0xFF112233, 0, 0));
}

TEST_F(Sprites, TheSheetsLoadOrTheFirstMissingOneIsNamed)
{
    SetDataPaths(test::SampleInstall());
    EXPECT_TRUE(GetImageList().LoadInterfaceImages());
    EXPECT_EQ(GetImageList().GetCount(), 82);

    const test::CObservedBoxes boxes;
    SetDataPaths(test::CTempFolder().Path());
    EXPECT_FALSE(GetImageList().LoadInterfaceImages());
    // One message for the whole list: loading gives up at the first sheet that is missing.
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre(testing::EndsWith("MainGui.vxi")));
}
