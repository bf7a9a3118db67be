/*
 * Draws interface sprites through CGameData on a test device and checks the pixels that come back:
 * stack counts, number sprites and software cursors. RenderFrame runs a drawing lambda and returns
 * the picture, which is then measured by its lit columns or compared block by block. The JPEG test
 * goes the other way: it fills surfaces by hand, has CGameData save them and reads the files back.
 * The PNG files are output for the eye, and no expectation reads them.
 */
#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "common/base/File.h"
#include "common/platform/ComPtr.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/JpegFile.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
class InterfaceDrawing : public test::GraphicsTest
{
protected:
    InterfaceDrawing() : GraphicsTest({.width = 320, .height = 120}) { SetDataPaths(test::SampleInstall()); }

    /// The columns in which some pixel of the band differs from black.
    std::vector<int> LitColumns(const Image& frame, int top, int bottom) const
    {
        // Each column enters once, as the inner loop stops at its first lit pixel, and in rising
        // order, so front() is the leftmost and back() the rightmost. The mask leaves out the top
        // byte, so alpha alone does not light a pixel. The bottom row is exclusive.
        std::vector<int> columns;
        for (int x = 0; x < static_cast<int>(frame.width); ++x)
            for (int y = top; y < bottom; ++y)
                if ((frame.At(x, y) & 0xFFFFFF) != 0)
                {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }

    // Constructed after the GraphicsTest base but before the constructor's body sets the data
    // paths, so its own construction cannot rely on them.
    CGameData game;
};

TEST_F(InterfaceDrawing, DigitsAreCentredOnTheirPoint)
{
    // The stack count and the number sprites stand in separate bands of rows, so that one frame
    // serves both measurements.
    const Image frame = RenderFrame([&] {
        game.DrawStackCount(Device(), 100, 5, -1234);
        game.DrawNumberSprite(Device(), 100, 40, 0xFF, 3, 567, 1.0f);
        game.DrawNumberSprite(Device(), 250, 40, 0xFF, 0, 89, 0.5f);
    });
    test::SavePng("interface-digits", frame);

    // Four stack digits advance 8 pixels from 100 - 18; the sign is not drawn.
    const std::vector<int> stack = LitColumns(frame, 5, 16);
    ASSERT_FALSE(stack.empty());
    EXPECT_GE(stack.front(), 82);
    // The last of the four digits starts at 82 + 24 = 106; the 9 leaves room for its width.
    EXPECT_LE(stack.back(), 82 + 3 * 8 + 9);
    EXPECT_LT(stack.back() - stack.front(), 4 * 9);

    // Three 21-pixel cells from 100 - 31.5; the half-size pair lies within 250 - 10.5 to 250 + 10.5.
    const std::vector<int> large = LitColumns(frame, 30, 64);
    ASSERT_FALSE(large.empty());
    EXPECT_GE(large.front(), 68);
    EXPECT_LE(large.back(), 261);
    // The three large cells end near 131.5 and the half-size pair starts at 239.5, so any split
    // between them finds the pair's first lit column; 200 is one such.
    const auto half = std::find_if(large.begin(), large.end(), [](int x) { return x > 200; });
    ASSERT_NE(half, large.end());
    EXPECT_GE(*half, 239);
}

TEST_F(InterfaceDrawing, EachCursorKindShowsItsOwnPicture)
{
    // The pictures are compared as 32-pixel squares placed 38 apart, which leaves 6 columns
    // between them. The last ends at 8 + 7 * 38 + 32 = 306, inside the 320-pixel frame.
    const Image frame = RenderFrame([&] {
        for (int kind = 0; kind < 8; ++kind)
            game.DrawSoftwareCursor(Device(), static_cast<int16_t>(8 + kind * 38), 70, kind, 255);
    });
    test::SavePng("interface-cursors", frame);
    std::vector<std::vector<uint32_t>> pictures;
    for (int kind = 0; kind < 8; ++kind)
    {
        std::vector<uint32_t> picture;
        // Dropping the low four bits of each channel keeps slight differences in shade from
        // counting as a different picture.
        for (int y = 70; y < 102; ++y)
            for (int x = 8 + kind * 38; x < 40 + kind * 38; ++x)
                picture.push_back(frame.At(x, y) & 0xF0F0F0);
        // A kind that draws nothing leaves its square all black; without this check the first
        // blank one would pass as a picture of its own.
        EXPECT_NE(std::count(picture.begin(), picture.end(), 0u), static_cast<long>(picture.size())) << kind;
        for (const std::vector<uint32_t>& earlier : pictures)
            EXPECT_NE(earlier, picture) << kind;
        pictures.push_back(std::move(picture));
    }
}
} // namespace

namespace
{
TEST_F(InterfaceDrawing, SurfaceBecomesADecodableJpegAtEitherDepth)
{
    const test::CTempFolder folder;
    // An odd width makes a 16-bit row 74 bytes long, not a multiple of four, so a pitch with
    // padding differs from the row's length.
    constexpr UINT kWidth = 37;
    constexpr UINT kHeight = 12;
    for (const D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5})
    {
        SCOPED_TRACE(format);
        ComPtr<IDirect3DSurface8> surface;
        ASSERT_EQ(Device()->CreateImageSurface(kWidth, kHeight, format, surface.Put()), D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
        // Red on the left, blue on the right, each row at its own pitch.
        for (UINT y = 0; y < kHeight; ++y)
        {
            // Pitch is a signed number of bytes, so the offset is computed signed as well.
            auto* row = static_cast<uint8_t*>(locked.pBits) + static_cast<ptrdiff_t>(y) * locked.Pitch;
            for (UINT x = 0; x < kWidth; ++x)
            {
                // 37 / 2 is 18 in whole numbers: columns 0 to 17 are red and 18 to 36 blue.
                const bool left = x < kWidth / 2;
                if (format == D3DFMT_X8R8G8B8)
                    reinterpret_cast<uint32_t*>(row)[x] = left ? 0xFFFF0000 : 0xFF0000FF;
                else
                    reinterpret_cast<uint16_t*>(row)[x] = left ? 0xF800 : 0x001F;
            }
        }
        // Direct3D refuses a second lock on a surface that is still locked, so the writing ends
        // before the surface is handed on.
        surface->UnlockRect();

        const std::string path = folder.Path(format == D3DFMT_R5G6B5 ? "narrow.jpg" : "wide.jpg");
        ASSERT_TRUE(CGameData::SaveSurfaceAsJpeg(path, surface.Get()));
        const std::optional<Image> image = test::ReadJpegFile(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, kWidth);
        EXPECT_EQ(image->height, kHeight);
        // JPEG is lossy and blurs the seam at column 18, so the samples are taken well away from
        // it, at columns 4 and 32, and with a tolerance.
        EXPECT_TRUE(test::IsColor(image->At(4, 6), 0xFF0000, 24));
        EXPECT_TRUE(test::IsColor(image->At(32, 6), 0x0000FF, 24));
    }
    EXPECT_FALSE(CGameData::SaveSurfaceAsJpeg(folder.Path("none.jpg"), nullptr));
}
} // namespace
