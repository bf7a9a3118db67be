/*
 * Checks a tab strip in two ways: by where its tabs are placed and which state each reports, and
 * by the pixels of a drawn frame against the sheet that the tab pictures come from. The fixture
 * puts one strip on a plain form. The tests add tabs with a caption and a width class and then
 * move or click the pointer in screen coordinates, which add up the places of form, strip and tab.
 */
#include "client/gui/core/GUIRadioGroup.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/list/GUITabControl.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
// The strip is built with a pointer to the form, so the form has to be declared first; it is then
// also destroyed last.
struct Tabs : test::WidgetTest
{
    Tabs() { form.Place(tabs, 10, 10, 280, 21); }

    /// The sheet's pixel at a point of a tab picture.
    static uint32_t SheetPixel(int widthClass, int state, int x, int y)
    {
        // The class and state must have a picture, because the result is used without a check. The
        // pixels lie row by row, so a point is its row times the sheet's width plus its column.
        const SheetRect rect = *TabRect(widthClass, state);
        const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
        return sheet.GetPixels()[static_cast<size_t>((rect.top + y) * sheet.GetWidth() + rect.left + x)];
    }

    test::CPlainForm form{20, 20, 300, 200};
    CGUITabControl tabs{&form};
};

TEST_F(Tabs, TabsShowTheirSheetPicturesAndCentredCaptions)
{
    for (const char* caption : {"Items", "Skills", "Quests"})
        tabs.AddTab(caption, 3);
    // Each tab of class 3 is 54 pixels wide and begins where the one before it ends: the second
    // runs from 64 to 118.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(tabs.GetTab(index)->GetRect(), (GUIRect{10 + 54 * index, 0, 64 + 54 * index, 21})) << index;

    // A tab's place counts from the group's, and the group's children are drawn relative to it as well.
    constexpr int kLeft = 20 + 10 + 10;
    // This is x 99, and the second tab covers 94 to 147 on the screen, so that one is hovered.
    gui.MoveTo(kLeft + 54 + 5, 30 + 10);
    const Image frame = CaptureGUI("tabs");
    // Checked, hovered and plain, at a point of the picture that the caption leaves alone.
    const std::pair<int, int> shown[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& [index, state] : shown)
    {
        const uint32_t x = kLeft + 54 * index + 3;
        EXPECT_TRUE(test::IsColor(frame.At(x, 30 + 10) | 0xFF000000, SheetPixel(3, state, 3, 10), 8)) << index;
        // The crop leaves 8 pixels free on either side of the 54 and is searched for anything
        // unlike the tab's own colour near its edge. An empty result would mean that no caption
        // was drawn.
        const GUIRect caption = test::FindDrawn(test::Crop(frame, kLeft + 54 * index + 8, 33, 38, 15), {0, 0, 38, 15},
                                                frame.At(x + 5, 30 + 4));
        EXPECT_NE(caption, GUIRect{}) << index;
    }

    // x 168 falls into the third tab, which begins at 148. Choosing it must also uncheck the
    // first.
    gui.Click(kLeft + 108 + 20, 30 + 10);
    EXPECT_EQ(tabs.GetSelected(), 2);
    EXPECT_FALSE(tabs.GetTab(0)->IsChecked());
}

TEST_F(Tabs, AnUnknownWidthClassGivesNoPicturesAndAHiddenTabRestartsTheRow)
{
    tabs.AddTab("One", 2);
    tabs.AddTab("Odd", 6);
    EXPECT_EQ(tabs.GetTab(1)->GetX(), 10 + 42);
    EXPECT_EQ(tabs.GetTab(1)->GetImage(0), nullptr);
    tabs.AddTab("Two", 2);
    // The tab without a picture takes up no width, so this one starts at 52, just where that one
    // does.
    EXPECT_EQ(tabs.GetTab(2)->GetX(), 10 + 42);

    tabs.ShowTab(1, false);
    EXPECT_FALSE(tabs.GetTab(1)->IsVisible());
    tabs.AddTab("Three", 4);
    // After a tab has been hidden, the next one added starts at the left edge again, even though
    // others are still visible.
    EXPECT_EQ(tabs.GetTab(3)->GetX(), 10);
    EXPECT_EQ(tabs.GetTab(3)->GetWidth(), 66);
}

TEST_F(Tabs, OnlyTheTabUnderThePointerIsDrawnAsPointedAt)
{
    for (const char* caption : {"Guilds", "Safe", "Roster"})
        tabs.AddTab(caption, 3);
    test::CPlainForm beside{400, 20, 100, 100};
    const auto pointedAt = [&] {
        std::string tabsPointed;
        // Collects the index of each hovered tab, so a tab that failed to let go would show up as
        // a second digit.
        for (int index = 0; index < 3; ++index)
            if (tabs.GetTab(index)->GetDrawState() == GUIDrawState::Hover)
                tabsPointed += std::to_string(index);
        return tabsPointed;
    };
    const auto middleOf = [&](int index) {
        const CGUITabButton& tab = *tabs.GetTab(index);
        return GUIPoint{20 + tab.GetX() + tab.GetWidth() / 2, 20 + 10 + 10};
    };
    // From the last tab to the first, back across the strip, then off the window onto another.
    const struct
    {
        GUIPoint at;
        const char* pointed;
    } kMoves[] = {{middleOf(2), "2"}, {middleOf(0), "0"}, {middleOf(1), "1"},
                  {{150, 150}, ""},   {middleOf(1), "1"}, {{450, 50}, ""}};
    for (const auto& move : kMoves)
    {
        gui.MoveTo(move.at.x, move.at.y);
        EXPECT_EQ(pointedAt(), move.pointed) << move.at.x << "," << move.at.y;
    }
}
} // namespace
