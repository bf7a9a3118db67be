/*
 * The rectangles from which controls cut their pictures are checked against the pixels of the
 * sample sheets. Each test loads a sheet, cuts rectangles out of it and asks whether they are
 * painted, differ between states or join without a seam. A rectangle that is moved without its
 * art, or the reverse, therefore fails here without any drawing. Rectangles exclude their right
 * and bottom edges throughout.
 */
#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/GUIImageFile.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"

#include <gmock/gmock.h>

namespace
{
// A file that cannot be read or decoded ends as an empty picture. The first is reported here;
// either way the next Cut throws, because there are no pixels to take.
CGUIImageFile LoadSheet(int number)
{
    const auto file = ReadWholeFile(test::SampleInstall(
        JoinPath("Texture\\Interface\\NeoInterface", std::string(kInterfaceSheets[number]) + ".vxi")));
    EXPECT_TRUE(file);
    return ReadVxiImage(file.value_or(Bytes{})).value_or(CGUIImageFile{});
}

std::vector<uint32_t> Cut(const CGUIImageFile& sheet, const SheetRect& rect)
{
    std::vector<uint32_t> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
    {
        // Pixels lie row after row: in a sheet 256 wide, (2, 1) is index 258. The checked access
        // makes a rectangle below the sheet fail the test instead of reading foreign memory.
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(sheet.pixels.at(static_cast<size_t>(y * sheet.width + x)));
    }
    return pixels;
}

/// Mostly opaque, and at 16 bits too, where bit 3 of the alpha is the one alpha bit.
bool IsShown(uint32_t pixel)
{
    // Both conditions count: alpha 0x80 is high enough but has bit 3 clear, so it is not shown,
    // while 0x88 and 0xFF are.
    return pixel >> 24 >= 0x80 && (pixel & 0x08000000) != 0;
}

/// A picture fills its rectangle, apart from rounded corners, and reaches into each of its edges.
void ExpectPainted(const CGUIImageFile& sheet, const SheetRect& rect)
{
    const std::vector<uint32_t> pixels = Cut(sheet, rect);
    const auto opaque = std::ranges::count_if(pixels, IsShown);
    // More than 80 percent, in whole numbers: of 256 pixels 205 are enough (2050 > 2048) and 204
    // are not.
    EXPECT_GT(opaque * 10, std::ssize(pixels) * 8) << rect.left << ", " << rect.top;
    // One pixel in the middle of each edge, away from the rounded corners. For {0, 0, 16, 16}
    // these are (0, 8), (15, 8), (8, 0) and (8, 15). A rectangle cut too wide or too high finds an
    // unpainted one.
    for (const SheetRect& edge :
         {SheetRect{rect.left, rect.top + rect.Height() / 2, rect.left + 1, rect.top + rect.Height() / 2 + 1},
          SheetRect{rect.right - 1, rect.top + rect.Height() / 2, rect.right, rect.top + rect.Height() / 2 + 1},
          SheetRect{rect.left + rect.Width() / 2, rect.top, rect.left + rect.Width() / 2 + 1, rect.top + 1},
          SheetRect{rect.left + rect.Width() / 2, rect.bottom - 1, rect.left + rect.Width() / 2 + 1, rect.bottom}})
        EXPECT_TRUE(IsShown(Cut(sheet, edge)[0])) << rect.left << ", " << rect.top;
}

/// Each state of a control looks different from the others, apart from those that share a rectangle.
void ExpectStatesDiffer(const CGUIImageFile& sheet, const StateRects& rects)
{
    for (size_t first = 0; first < rects.size(); ++first)
    {
        ExpectPainted(sheet, rects[first]);
        for (size_t second = first + 1; second < rects.size(); ++second)
        {
            // States that share a rectangle would compare equal by definition, so the pair is
            // passed over.
            if (rects[first] != rects[second])
            {
                EXPECT_NE(Cut(sheet, rects[first]), Cut(sheet, rects[second])) << first << " " << second;
            }
        }
    }
}
} // namespace

TEST(SheetArt, EveryControlPictureIsPaintedWhereItIsCut)
{
    const CGUIImageFile main = LoadSheet(kMainSheet);
    ExpectStatesDiffer(main, kCloseButtonRects);

    const CGUIImageFile controls = LoadSheet(kControlSheet);
    for (const SheetRect& part : {kFrameTopRect, kFrameMiddleRect, kFrameBottomRect, kScrollThumbRect})
        ExpectPainted(controls, part);
    for (const StateRects& rects : {kScrollUpRects, kScrollDownRects, kCandidateLeftRects, kCandidateRightRects})
        ExpectStatesDiffer(controls, rects);
    for (const SheetRect& box : kCheckBoxRects)
        ExpectPainted(controls, box);
    EXPECT_NE(Cut(controls, kCheckBoxRects[0]), Cut(controls, kCheckBoxRects[1]));
    EXPECT_NE(Cut(controls, kCheckBoxRects[4]), Cut(controls, kCheckBoxRects[5]));
    // The lookup result is dereferenced unchecked, so each width class listed in the rows must
    // have a rectangle for all four states.
    for (const TabRow& row : kTabRows)
        ExpectStatesDiffer(controls, {*TabRect(row.widthClass, 0), *TabRect(row.widthClass, 1),
                                      *TabRect(row.widthClass, 2), *TabRect(row.widthClass, 3)});

    const CGUIImageFile buttons = LoadSheet(kButtonSheet);
    for (int widthClass = 2; widthClass <= 6; ++widthClass)
        ExpectStatesDiffer(buttons, ButtonStateRects(widthClass));

    // The channel list tells the loads apart by its lights alone, so their middles are of clearly different colours.
    const CGUIImageFile icons = LoadSheet(kChannelLightSheet);
    std::vector<uint32_t> lamps;
    for (const SheetRect& light : kChannelLightRects)
    {
        ExpectPainted(icons, light);
        const int x = (light.left + light.right) / 2;
        const int y = (light.top + light.bottom) / 2;
        lamps.push_back(Cut(icons, {x, y, x + 1, y + 1})[0]);
    }
    // Sums the differences of the three colour channels and ignores alpha. Pure red and pure green
    // are 510 apart. The casts come before the subtraction, as an unsigned difference would wrap
    // around.
    const auto distance = [](uint32_t a, uint32_t b) {
        int sum = 0;
        for (const int shift : {0, 8, 16})
            sum += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
        return sum;
    };
    for (size_t first = 0; first < lamps.size(); ++first)
        for (size_t second = first + 1; second < lamps.size(); ++second)
            EXPECT_GT(distance(lamps[first], lamps[second]), 96) << first << " " << second;
}

TEST(SheetArt, AFramedBoxIsSeamlessWhereItsStripsMeet)
{
    // The strip repeats, and the bottom starts with the strip's last row.
    const CGUIImageFile controls = LoadSheet(kControlSheet);
    // Takes the sheet's row across 256 pixels, so a difference in any column breaks the match.
    const auto row = [&](int y) { return Cut(controls, {0, y, 256, y + 1}); };
    EXPECT_EQ(row(kFrameMiddleRect.top), row(kFrameMiddleRect.bottom - 1));
    // The bottom edge is exclusive, so this is the row just below the top piece. It must look like
    // the strip that is drawn there.
    EXPECT_EQ(row(kFrameTopRect.bottom), row(kFrameMiddleRect.top));
    EXPECT_EQ(row(kFrameBottomRect.top), row(kFrameMiddleRect.top));
}
