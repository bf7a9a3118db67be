/*
 * Checks how the places of the head-up display are read from stored values, fitted to the screen
 * and written back. A map from names to numbers takes the place of the registry: Read passes its
 * lookup to ReadGameSceneLayout, and the saving tests fill such a map through the callback of
 * WriteGameSceneLayout. The reading tests cover defaults, kept values and fallbacks, and the
 * letterbox test sets the screen size directly in a layout. The last test joins both directions by
 * feeding what was written to the reader.
 */
#include "client/scene/game/GameSceneLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using Values = std::map<std::string, uint32_t, std::less<>>;
using Point = GameSceneLayout::Point;

GameSceneLayout Read(const Values& values)
{
    // An absent name has to give nullopt and not 0, because 0 is a valid stored value, such as
    // chat type 0 or the place (0, 0).
    return ReadGameSceneLayout([&](std::string_view name) -> std::optional<uint32_t> {
        // The map's transparent comparison, std::less<>, lets a string_view be looked up without
        // building a string from it.
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    });
}

// The low word holds x and the high word y: (10, 700) becomes 0x02BC000A.
uint32_t At(int x, int y)
{
    return PackLayoutPoint(x, y);
}

// Several defaults hang on the right and bottom edges: the button bar at (779, 727) lies 245 from
// the right and 41 from the bottom, the same distances as its fallback (555, 559) on 800 x 600.
TEST(GameSceneLayoutTest, EmptyRegistryGivesTheDefaultsOfA1024By768Screen)
{
    const GameSceneLayout layout = Read({});
    EXPECT_EQ(layout.buttonBar, (Point{779, 727}));
    EXPECT_EQ(layout.quickSlot, (Point{461, 727}));
    EXPECT_EQ(layout.siegeTime, (Point{768, 130}));
    EXPECT_EQ(layout.status, (Point{0, 0}));
    EXPECT_EQ(layout.miniMap, (Point{884, 0}));
    EXPECT_EQ(layout.miniMapType, 1);
    EXPECT_EQ(layout.enchant, (Point{240, 0}));
    EXPECT_EQ(layout.chatType, 1);
    EXPECT_EQ(layout.chat, (Point{461, 605}));
    EXPECT_FALSE(layout.buttonBarVertical);
    EXPECT_FALSE(layout.quickSlotVertical);
    EXPECT_EQ(layout.visibleMask, 31);
    EXPECT_EQ(layout.statusExtension, 0);
    // 1024 x 0.5555556 is 568.9, which leaves 199 of the 768 rows. Half of that, rounded down, is
    // 99, and the lower bar starts at 768 - 99 = 669.
    EXPECT_EQ(layout.barHeight, 99);
    EXPECT_EQ(layout.bottomBarTop, 669);
}

TEST(GameSceneLayoutTest, StoredValuesOnTheScreenAreKept)
{
    // Each stored value differs from its default, so one that is ignored fails the test.
    const GameSceneLayout layout = Read({
        {"Width", 800},
        {"Height", 600},
        {"Vertical", 1 << 16 | 1},
        {"DlgControl", At(10, 20)},
        {"QuickSlot", At(799, 599)},
        {"SiegeTime", At(30, 40)},
        {"Status", At(5, 6)},
        {"Map", At(600, 1)},
        {"MapType", 3},
        {"Enchant", At(7, 8)},
        {"ChatDlgType", 2},
        {"Chat", At(50, 60)},
        {"StatusDlgExLv", 2},
        {"VisibleFlag", 9},
    });
    EXPECT_EQ(layout.buttonBar, (Point{10, 20}));
    // (799, 599) is the last pixel of an 800 x 600 screen and still counts as on it.
    EXPECT_EQ(layout.quickSlot, (Point{799, 599}));
    EXPECT_EQ(layout.siegeTime, (Point{30, 40}));
    EXPECT_EQ(layout.status, (Point{5, 6}));
    EXPECT_EQ(layout.miniMap, (Point{600, 1}));
    EXPECT_EQ(layout.miniMapType, 3);
    EXPECT_EQ(layout.enchant, (Point{7, 8}));
    EXPECT_EQ(layout.chatType, 2);
    EXPECT_EQ(layout.chat, (Point{50, 60}));
    // The low word of the stored orientation belongs to the button bar, the high word to the quick
    // slot.
    EXPECT_TRUE(layout.buttonBarVertical);
    EXPECT_TRUE(layout.quickSlotVertical);
    EXPECT_EQ(layout.statusExtension, 2);
    EXPECT_EQ(layout.visibleMask, 9);
    // 600 - 800 x 0.5555556 leaves 155 rows, 77 for each bar.
    EXPECT_EQ(layout.barHeight, 77);
    EXPECT_EQ(layout.bottomBarTop, 523);
}

TEST(GameSceneLayoutTest, PositionsOffTheScreenFallBackAndMakeTheirBarHorizontal)
{
    // Each bar leaves the screen on one axis only: x = 800 equals the width and y = 600 equals the
    // height, the first values out of range.
    const GameSceneLayout layout = Read({
        {"Width", 800},
        {"Height", 600},
        {"Vertical", 1 << 16 | 1},
        {"DlgControl", At(800, 0)},
        {"QuickSlot", At(0, 600)},
        {"Map", At(900, 0)},
        {"MapType", 3},
        {"ChatDlgType", 0},
        {"Chat", At(10, 600)},
        {"Enchant", At(0xFFFF, 0xFFFF)},
    });
    EXPECT_EQ(layout.buttonBar, (Point{555, 559}));
    EXPECT_FALSE(layout.buttonBarVertical);
    EXPECT_EQ(layout.quickSlot, (Point{237, 559}));
    EXPECT_FALSE(layout.quickSlotVertical);
    EXPECT_EQ(layout.miniMap, (Point{660, 0}));
    // The stored map type 3 is on its own valid, but it falls back together with the place.
    EXPECT_EQ(layout.miniMapType, 1);
    // The fallback depends on the chat type: type 0 starts 319 from the right edge, 800 - 319 =
    // 481, and 163 from the bottom.
    EXPECT_EQ(layout.chat, (Point{481, 437}));
    EXPECT_EQ(layout.enchant, (Point{240, 0}));
}

TEST(GameSceneLayoutTest, VerticalFlagsNeedAStoredWidthAndAWordOfOne)
{
    // Both places are stored and on the screen here, so the missing width alone keeps the bars
    // horizontal.
    EXPECT_FALSE(
        Read({{"Vertical", 1 << 16 | 1}, {"DlgControl", At(1, 1)}, {"QuickSlot", At(1, 1)}}).buttonBarVertical);
    EXPECT_FALSE(
        Read({{"Vertical", 1 << 16 | 1}, {"DlgControl", At(1, 1)}, {"QuickSlot", At(1, 1)}}).quickSlotVertical);

    // Each word is compared with one, not merely with zero, so a 2 does not turn a bar.
    const GameSceneLayout twos =
        Read({{"Width", 1024}, {"Vertical", 2 << 16 | 2}, {"DlgControl", At(1, 1)}, {"QuickSlot", At(1, 1)}});
    EXPECT_FALSE(twos.buttonBarVertical);
    EXPECT_FALSE(twos.quickSlotVertical);

    const GameSceneLayout onlyBar =
        Read({{"Width", 1024}, {"Vertical", 1}, {"DlgControl", At(1, 1)}, {"QuickSlot", At(1, 1)}});
    EXPECT_TRUE(onlyBar.buttonBarVertical);
    EXPECT_FALSE(onlyBar.quickSlotVertical);
}

TEST(GameSceneLayoutTest, AChatTypeOutsideTheLayoutsFallsBackToTheDefault)
{
    // Before, the chat window then kept no place at all.
    const GameSceneLayout layout = Read({{"ChatDlgType", 7}});
    EXPECT_EQ(layout.chatType, 1);
    EXPECT_EQ(layout.chat, (Point{461, 605}));

    // A bad type does not discard a good place: the two are checked separately.
    EXPECT_EQ(Read({{"ChatDlgType", 7}, {"Chat", At(3, 4)}}).chat, (Point{3, 4}));
    EXPECT_EQ(Read({{"ChatDlgType", 3}}).chat, (Point{461, 605}));
    // Type 2 has its own default, 1024 - 319 = 705, while type 3 shares the one of type 1.
    EXPECT_EQ(Read({{"ChatDlgType", 2}}).chat, (Point{705, 605}));
}

TEST(GameSceneLayoutTest, UnusableScreenSizesCountAsAbsent)
{
    // The list holds zero, values just outside the accepted widths and the largest 32-bit number,
    // which would be -1 as a signed int.
    for (const uint32_t width : {0u, 639u, 4097u, 0xFFFFFFFFu})
    {
        const GameSceneLayout layout = Read({{"Width", width}, {"Vertical", 1}, {"DlgControl", At(1, 1)}});
        EXPECT_EQ(layout.screenWidth, 1024) << width;
        // A rejected width also counts as not stored for the orientation, although the word is one
        // and the place is valid.
        EXPECT_FALSE(layout.buttonBarVertical) << width;
    }
    for (const uint32_t height : {0u, 479u, 70000u})
        EXPECT_EQ(Read({{"Height", height}}).screenHeight, 768) << height;
}

TEST(GameSceneLayoutTest, LetterboxBarsAreAtLeastSixtyRowsHigh)
{
    struct Case
    {
        int width;
        int height;
        int barHeight;
        int bottomBarTop;
    };
    // The case 1280 x 840 is just above the minimum: 840 - 711.1 leaves 128 whole rows, 64 for
    // each bar. At 1280 x 720 only 8 are left, so the minimum of 60 applies and the lower bar
    // starts at 720 - 60 = 660.
    constexpr Case kCases[] = {
        {1024, 768, 99, 669},   {1280, 1024, 156, 868}, {1280, 720, 60, 660}, // 16:9 leaves nothing
        {1920, 1080, 60, 1020}, {2560, 1080, 60, 1020},                       // wider than 16:9: negative
        {1280, 840, 64, 776},
    };
    for (const Case& c : kCases)
    {
        GameSceneLayout layout;
        layout.screenWidth = c.width;
        layout.screenHeight = c.height;
        ComputeLetterbox(layout);
        EXPECT_EQ(layout.barHeight, c.barHeight) << c.width << " x " << c.height;
        EXPECT_EQ(layout.bottomBarTop, c.bottomBarTop) << c.width << " x " << c.height;
    }
}

TEST(GameSceneLayoutTest, SavingWritesThePlacesAndTheMaskOfTheOpenWindows)
{
    using Window = GameSceneWindowsState::Window;
    // Closed windows carry a place too, and it is saved like that of an open one; only the mask
    // tells them apart.
    GameSceneWindowsState windows{
        .buttonBar = Window{{10, 700}, true},
        .quickSlot = Window{{300, 700}, false},
        .status = Window{{0, 0}, false},
        .siegeTime = Window{{768, 130}, true},
        .miniMap = Window{{884, 0}, false},
        .enchant = Window{{240, 0}, true},
        .chat = Window{{461, 605}, true},
        .buttonBarVertical = true,
        .quickSlotVertical = false,
        .miniMapType = 2,
        .chatType = 3,
        .statusExtension = 1,
    };
    Values written;
    const auto write = [&](std::string_view name, uint32_t value) { written[std::string(name)] = value; };
    WriteGameSceneLayout(windows, write);
    // The whole map is compared, so an extra or a missing name fails as well. The closed quick
    // slot, status and mini map clear the bits 1, 2 and 4, which leaves 24.
    EXPECT_EQ(written, (Values{
                           {"DlgControl", 0x02BC000A},
                           {"QuickSlot", 0x02BC012C},
                           {"Status", 0},
                           {"SiegeTime", 0x00820300},
                           {"Map", 0x00000374},
                           {"MapType", 2},
                           {"Enchant", 0x000000F0},
                           {"Chat", 0x025D01CD},
                           {"Vertical", 1},
                           {"ChatDlgType", 3},
                           {"StatusDlgExLv", 1},
                           {"VisibleFlag", 31 & ~1 & ~2 & ~4},
                       }));

    // Without the button bar neither the orientation nor the mask is written.
    windows.buttonBar.reset();
    // Names left from the first save would make the checks for absence fail.
    written.clear();
    WriteGameSceneLayout(windows, write);
    EXPECT_FALSE(written.contains("VisibleFlag"));
    EXPECT_FALSE(written.contains("Vertical"));
    EXPECT_FALSE(written.contains("DlgControl"));
    EXPECT_EQ(written.at("QuickSlot"), 0x02BC012Cu);
}

TEST(GameSceneLayoutTest, WhatIsSavedReadsBackTheSame)
{
    using Window = GameSceneWindowsState::Window;
    const GameSceneWindowsState windows{
        .buttonBar = Window{{100, 200}, true},
        .quickSlot = Window{{300, 400}, true},
        .status = Window{{1, 2}, true},
        .siegeTime = Window{{3, 4}, false},
        .miniMap = Window{{5, 6}, false},
        .enchant = Window{{7, 8}, true},
        .chat = Window{{9, 10}, true},
        .buttonBarVertical = false,
        .quickSlotVertical = true,
        .miniMapType = 2,
        .chatType = 0,
        .statusExtension = 2,
    };
    // The width has to be there for the quick slot to read back vertical; saving writes neither
    // width nor height.
    Values stored{{"Width", 1024}, {"Height", 768}};
    WriteGameSceneLayout(windows, [&](std::string_view name, uint32_t value) { stored[std::string(name)] = value; });
    const GameSceneLayout layout = Read(stored);
    EXPECT_EQ(layout.buttonBar, (Point{100, 200}));
    EXPECT_EQ(layout.quickSlot, (Point{300, 400}));
    EXPECT_TRUE(layout.quickSlotVertical);
    EXPECT_FALSE(layout.buttonBarVertical);
    EXPECT_EQ(layout.miniMap, (Point{5, 6}));
    EXPECT_EQ(layout.miniMapType, 2);
    EXPECT_EQ(layout.chatType, 0);
    EXPECT_EQ(layout.chat, (Point{9, 10}));
    EXPECT_EQ(layout.statusExtension, 2);
    // The closed mini map and siege time clear 4 and 16, which leaves 11.
    EXPECT_EQ(layout.visibleMask, 31 & ~4 & ~16);
}
} // namespace
