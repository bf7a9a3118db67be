#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/graphics/TestDevice.h"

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

    CGameData game;
};

TEST_F(InterfaceDrawing, DigitsAreCentredOnTheirPoint)
{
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
    EXPECT_LE(stack.back(), 82 + 3 * 8 + 9);
    EXPECT_LT(stack.back() - stack.front(), 4 * 9);

    // Three 21-pixel cells from 100 - 31.5; the half-size pair lies within 250 - 10.5 to 250 + 10.5.
    const std::vector<int> large = LitColumns(frame, 30, 64);
    ASSERT_FALSE(large.empty());
    EXPECT_GE(large.front(), 68);
    EXPECT_LE(large.back(), 261);
    const auto half = std::find_if(large.begin(), large.end(), [](int x) { return x > 200; });
    ASSERT_NE(half, large.end());
    EXPECT_GE(*half, 239);
}

TEST_F(InterfaceDrawing, EachCursorKindShowsItsOwnPicture)
{
    const Image frame = RenderFrame([&] {
        for (int kind = 0; kind < 8; ++kind)
            game.DrawSoftwareCursor(Device(), static_cast<int16_t>(8 + kind * 38), 70, kind, 255);
    });
    test::SavePng("interface-cursors", frame);
    std::vector<std::vector<uint32_t>> pictures;
    for (int kind = 0; kind < 8; ++kind)
    {
        std::vector<uint32_t> picture;
        for (int y = 70; y < 102; ++y)
            for (int x = 8 + kind * 38; x < 40 + kind * 38; ++x)
                picture.push_back(frame.At(x, y) & 0xF0F0F0);
        EXPECT_NE(std::count(picture.begin(), picture.end(), 0u), static_cast<long>(picture.size())) << kind;
        for (const std::vector<uint32_t>& earlier : pictures)
            EXPECT_NE(earlier, picture) << kind;
        pictures.push_back(std::move(picture));
    }
}
} // namespace
