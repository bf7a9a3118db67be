/*
 * Exercises the head-up windows, the ranking window and the help window through the shared HudTest
 * fixture. Most tests build a window, show it, then drive it by a mouse click, a direct call, a
 * reply packet or a clock set by hand, and read the result back from its controls. Clicks are
 * given in screen coordinates: window position, plus the control's offset in the window, plus a
 * few pixels to land inside it. Captured frames serve where the result is a matter of pixels, such
 * as whether an open list covers what lies under it.
 */
#include "client/core/NetworkData.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/game/handlers/RankingHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gui/core/GUIDropList.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIComboBox.h"
#include "client/gui/widgets/GUIHintButton.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "client/gui/window/WindowLayout.h"
#include "client/ui/hud/CastleNoticeDlg.h"
#include "client/ui/hud/DlgControl.h"
#include "client/ui/hud/HelpDlg.h"
#include "client/ui/hud/TargetDlg.h"
#include "client/ui/ranking/RankingDlg.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/Hex.h"

namespace
{
using HudWindows = test::HudTest;

TEST_F(HudWindows, TheButtonBarTurnsVerticalAndBackWithItsTooltips)
{
    // The third argument picks the starting layout: 0 is horizontal, and the war button test
    // passes 1 for vertical.
    CDlgControl bar(400, 300, 0);
    bar.Show(true);
    using Control = CDlgControl::Control;
    // Held by value, so it still describes the horizontal layout after the bar has turned and can
    // be compared at the end.
    const GUIRect before = bar.Get<CGUIButton>(Control::Help).GetTooltip()->GetAnchor();
    CaptureGUI("button_bar_horizontal");

    // The layout toggle sits at (221, 3) in the horizontal bar but at (18, 3) in the vertical one,
    // so the click that turns the bar back needs another offset.
    gui.Click(400 + 221 + 5, 300 + 3 + 4);
    EXPECT_EQ(bar.IsVertical(), 1);
    EXPECT_EQ(bar.GetWidth(), 41);
    EXPECT_EQ(bar.GetHeight(), 268);
    const CGUIButton& help = bar.Get<CGUIButton>(Control::Help);
    EXPECT_EQ(help.GetY(), 209);
    // A tooltip left with its old anchor would pop up where the button used to be, so turning the
    // bar has to move both.
    EXPECT_EQ(help.GetTooltip()->GetAnchor(), help.GetRect());
    CaptureGUI("button_bar_vertical");

    gui.Click(400 + 18 + 5, 300 + 3 + 4);
    EXPECT_EQ(bar.IsVertical(), 0);
    EXPECT_EQ(bar.GetWidth(), 245);
    EXPECT_EQ(bar.Get<CGUIButton>(Control::Help).GetTooltip()->GetAnchor(), before);
}

// A bar in the screen's bottom right corner turns within it, keeping to both edges.
TEST_F(HudWindows, TheButtonBarTurnsInTheCornerItKeepsTo)
{
    CDlgControl bar(0, 0, 0);
    bar.SetPosition(800 - bar.GetWidth(), 600 - bar.GetHeight());
    bar.Show(true);
    // The offset is added to the bar's current position, since keeping to the corner moves its
    // origin: the left edge goes from 800 - 245 = 555 to 800 - 41 = 759. The click back has to
    // read the position anew for the same reason.
    gui.Click(bar.GetX() + 221 + 5, bar.GetY() + 3 + 4);
    ASSERT_EQ(bar.IsVertical(), 1);
    EXPECT_EQ(bar.GetRect(), (GUIRect{800 - 41, 600 - 268, 800, 600}));

    gui.Click(bar.GetX() + 18 + 5, bar.GetY() + 3 + 4);
    ASSERT_EQ(bar.IsVertical(), 0);
    EXPECT_EQ(bar.GetRect().right, 800);
    EXPECT_EQ(bar.GetRect().bottom, 600);
}

TEST_F(HudWindows, TheWarButtonTakesTheSiegeTimeButtonsPlace)
{
    CDlgControl bar(0, 0, 1);
    EXPECT_EQ(bar.IsVertical(), 1);
    using Control = CDlgControl::Control;
    EXPECT_FALSE(bar.GetWarButton().IsVisible());
    // The war button and the siege time button exclude each other: a state of 1 shows the first
    // and hides the second, and 0 swaps them back.
    bar.SetWarButton(1);
    EXPECT_TRUE(bar.GetWarButton().IsVisible());
    EXPECT_FALSE(bar.Find(Control::SiegeTime)->IsVisible());
    EXPECT_EQ(bar.GetWarButton().GetY(), 153);
    bar.SetWarButton(2);
    // Only a lower bound is checked, so any frame from 12 up passes.
    EXPECT_GE(bar.GetWarButton().GetCurrentFrame(0), 12);
    bar.SetWarButton(0);
    EXPECT_FALSE(bar.GetWarButton().IsVisible());
    EXPECT_TRUE(bar.Find(Control::SiegeTime)->IsVisible());
}

// Distance in pixels from the list's left edge to its first cell. The test holds its own figure,
// so a changed list margin has to be changed here too, or the cell widths are summed from the
// wrong start.
constexpr int kListMargin = 2;

TEST_F(HudWindows, RankingPagesNumberTheirRowsOnAndKeepWholeNames)
{
    CRankingDlg ranking;
    ranking.Show(true);
    std::vector<RankingEntry> entries;
    for (int i = 0; i < 18; ++i)
        entries.push_back({"Player" + std::to_string(i), 1000 - i, static_cast<uint8_t>(50 - i), 19});
    entries[1].name = "ABCDEFGHIJKLMNOP";
    // Filter 19, page 2. Pages count from 0 and hold 18 rows, so the first row is numbered 2 * 18
    // + 1 = 37 and the last 37 + 17 = 54.
    ranking.SetEntries(19, 2, entries);
    ranking.ShowEntries(19);
    const auto& list = ranking.Get<CGUIListView>(CRankingDlg::Control::List);
    ASSERT_EQ(list.GetRowCount(), 18);
    EXPECT_EQ(*list.GetCellText(0, 0), "37");
    EXPECT_EQ(*list.GetCellText(17, 0), "54");
    EXPECT_EQ(*list.GetCellText(1, 2), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(*list.GetCellText(0, 3), "1000");
    ranking.ShowEntries(3);
    EXPECT_EQ(list.GetRowCount(), 0) << "a filter outside the fifteen";
    // Brings the rows back after the empty filter; the capture and the row read below both need
    // them.
    ranking.ShowEntries(19);
    CaptureGUI("ranking");

    // The cells follow each other from the list's margin; the last must end before the widest scroll part begins.
    const CGUIListRow& row = *list.GetListRow(0);
    int cellsEnd = kListMargin;
    for (int column = 0; column < row.GetCellCount(); ++column)
        cellsEnd += row.GetCellWidth(column);
    // Starts at the list's full width and shrinks to the leftmost edge of the scroll pictures. A
    // part without a picture is skipped and sets no limit.
    int scrollLeft = list.GetWidth();
    for (const ScrollPart part : {ScrollPart::Up, ScrollPart::Thumb, ScrollPart::Down})
        if (const CGUISprite* picture = list.GetPartImage(part, 0))
            scrollLeft = std::min(scrollLeft, list.GetWidth() - picture->GetWidth());
    EXPECT_LE(cellsEnd, scrollLeft);

    // The arguments are the list and the item's place in it. The place is not the filter number
    // itself: item 8 of list 0 gives 12. An item past the end of its list, or a third list, gives
    // no filter.
    EXPECT_EQ(CRankingDlg::FilterOfItem(0, 0), 0);
    EXPECT_EQ(CRankingDlg::FilterOfItem(0, 8), 12);
    EXPECT_EQ(CRankingDlg::FilterOfItem(1, 6), 24);
    EXPECT_FALSE(CRankingDlg::FilterOfItem(1, 7));
    EXPECT_FALSE(CRankingDlg::FilterOfItem(2, 0));
}

TEST_F(HudWindows, TheRankingReplyTakesOnlyTheWholeEntriesPresent)
{
    CRankingDlg ranking;
    // Filter 5, page 1, a count of 3 with two whole entries and part of a third.
    Bytes reply = test::Hex("FF 00*11 01000000 05 01 0300 'Ann' 00*13 64000000 0A 05 'Bob' 00*13 32000000 09 06 "
                            "'Cy' 00*5");
    // The length goes in after the bytes are built, so it follows the real size. An entry takes 22
    // bytes: a 16-byte name, a four-byte value and two single bytes. The 7 bytes of the third are
    // too few to become a row, whatever the count says.
    reply[2] = static_cast<uint8_t>(reply.size());
    reply[3] = 0xC0;
    CGameEventHandler link;
    EXPECT_TRUE(ParseCharRankingInfo(link, reply));
    EXPECT_TRUE(ranking.IsVisible());
    const auto& list = ranking.Get<CGUIListView>(CRankingDlg::Control::List);
    ASSERT_EQ(list.GetRowCount(), 2);
    // Page 1 starts at 1 * 18 + 1 = 19.
    EXPECT_EQ(*list.GetCellText(0, 0), "19");
    EXPECT_EQ(*list.GetCellText(1, 2), "Bob");
    EXPECT_EQ(ranking.GetPage(), 1);

    // An error keeps what the window shows, and is kept as the last reply's for the link to report.
    const CNetworkData network{0, ServerType::Normal, "test"};
    // The error is read back through this lookup at the end, so the network data above has to stay
    // alive until then.
    ASSERT_NE(FindNetworkData(), nullptr);
    reply[8] = 1;
    // Hidden first, so that a failed reply which wrongly opened the window would be noticed.
    ranking.Show(false);
    ParseCharRankingInfo(link, reply);
    EXPECT_FALSE(ranking.IsVisible());
    EXPECT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(FindNetworkData()->lastError, 1);
}

// Draws the open class list twice, over 18 rows and over an empty list, and compares the pixels
// inside it. Anything showing through would differ between the two frames.
TEST_F(HudWindows, TheRankingsClassListHidesTheRowsBeneathIt)
{
    CRankingDlg ranking;
    ranking.Show(true);
    std::vector<RankingEntry> entries;
    for (int i = 0; i < 18; ++i)
        entries.push_back({"Player" + std::to_string(i), 1000 - i, 50, 5});
    ranking.SetEntries(0, 0, entries);
    ranking.ShowEntries(0);

    auto& classes = ranking.Get<CGUIComboBox>(CRankingDlg::Control::Classes);
    const GUIPoint button = classes.GetDropButton().GetPositionInForm();
    gui.Click(ranking.GetX() + button.x + 4, ranking.GetY() + button.y + 4);
    const CGUIDropList& list = classes.GetDropList();
    // With the list closed, the two frames would be compared over an area that it does not cover.
    ASSERT_TRUE(list.IsVisible());
    const GUIPoint at = list.GetPositionInForm();
    // One pixel in from the list's border on each side; right and bottom are exclusive in the
    // loops below.
    const GUIRect area{ranking.GetX() + at.x + 1, ranking.GetY() + at.y + 1,
                       ranking.GetX() + at.x + list.GetWidth() - 1, ranking.GetY() + at.y + list.GetHeight() - 1};
    const Image overRows = CaptureGUI("ranking-classes-over-rows");
    ranking.ShowEntries(3);
    const Image overNothing = DrawGUI();

    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            differing += overRows.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) !=
                         overNothing.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    EXPECT_EQ(differing, 0) << "the rows beneath show through the open class list";
}

TEST_F(HudWindows, TheCastleNoticeCountsDownAndHidesAfterElevenSeconds)
{
    CManualClock clock;
    // Installed before the notice is built, so that its countdown runs on the manual clock from
    // the start.
    ReplaceClock(&clock);
    CCastleNoticeDlg notice;
    notice.SetNotice(std::string_view("ABCDEFGHIJKLMN", 14));
    // The name is cut to 11 characters, here dropping "LMN" from the 14 given.
    EXPECT_EQ(notice.GetGuildName(), "ABCDEFGHIJK");
    notice.Show(true);
    // Drawn before its first update, as when the packet handler shows it, the notice has no close control.
    CaptureGUI("castle_notice_shown");
    ASSERT_NE(notice.GetCloseButton(), nullptr);
    EXPECT_FALSE(notice.GetCloseButton()->IsVisible());
    bool handled = false;
    bool over = false;
    // Reads the label anew at each call, so it gives the text as it stands after the latest
    // update.
    const auto line3 = [&] { return notice.Get<CGUILabel>(CCastleNoticeDlg::Control::Line3).GetText(); };
    EXPECT_EQ(line3(), FormatTableText(4040, 10)) << "not the bare format";
    notice.Update(handled, over);
    EXPECT_EQ(line3(), FormatTableText(4040, 10));
    CaptureGUI("castle_notice");
    // Whole seconds count: 10999 ms is ten of them, leaving 10 - 10 = 0 with the notice still up.
    // The next step brings the total to 12000 ms, past the limit.
    clock.Advance(10999);
    notice.Update(handled, over);
    EXPECT_EQ(line3(), FormatTableText(4040, 0));
    EXPECT_EQ(notice.Get<CGUIProgressBar>(CCastleNoticeDlg::Control::Progress).GetPos(), 20u);
    EXPECT_TRUE(notice.IsVisible());
    clock.Advance(1001);
    notice.Update(handled, over);
    EXPECT_FALSE(notice.IsVisible());
    // The clock is a local, so the global pointer to it is dropped before it goes out of scope.
    ReplaceClock(nullptr);
}

TEST_F(HudWindows, TheHitPointWindowHidesWithoutItsCreature)
{
    CTargetDlg target;
    target.Show(true);
    bool handled = false;
    bool over = false;
    // No creature has been given to the window, so its update is what closes it.
    target.Update(handled, over);
    EXPECT_FALSE(target.IsVisible());
}

TEST_F(HudWindows, AFrameNarrowerThanItsStripsKeepsBothEdges)
{
    // The hit-point window is 150 wide, the guild's relations window 200; the frame's strips are 256.
    const CGUIImage& sheet = GetImageList().GetImage(kControlSheet);
    const auto sheetPixel = [&](int x, int y) {
        return sheet.GetPixels()[static_cast<size_t>(y * sheet.GetWidth() + x)];
    };
    // Columns taken from the strip's right end; the rest come from its left.
    constexpr int kEnd = 16;
    for (const SheetRect& strip : {kFrameTopRect, kFrameMiddleRect})
        for (const int width : {150, 200})
        {
            CGUIImage picture = CGUIImage::CreateImage(width, strip.Height());
            BlitFrameStrip(picture, strip, 0, width, sheet);
            for (int y = 0; y < strip.Height(); ++y)
                for (int x = 0; x < width; ++x)
                {
                    // At width 150, x = 133 still reads column 133, while x = 134 reads right - 16
                    // = 240 and x = 149 reads 255. Columns 134 to 239 are left out, which keeps
                    // both edges of the frame.
                    const int from = x < width - kEnd ? strip.left + x : strip.right - (width - x);
                    ASSERT_EQ(picture.GetPixels()[static_cast<size_t>(y * width + x)], sheetPixel(from, strip.top + y))
                        << "width " << width << ", strip at " << strip.top << ", pixel " << x << ", " << y;
                }
        }
}

TEST_F(HudWindows, TheHelpWindowLoadsItsFourPicturesAtEachEntry)
{
    CHelpDlg help;
    help.Show(true);
    help.LoadPictures();
    const std::string first = help.GetTexture(0).GetName();
    EXPECT_NE(first.find("Help01.dds"), std::string::npos) << first;
    EXPECT_EQ(help.GetTexture(3).GetWidth(), 256u);
    const IDirect3DTexture8* kept = help.GetTexture(0).GetTexture();
    // The same pointer alone would not rule out an extra texture made along the way, so the
    // device's use is measured as well.
    EXPECT_EQ(test::DeviceUseOf([&] { help.LoadPictures(); }).textures, 0) << "the same pictures are kept";
    EXPECT_EQ(help.GetTexture(0).GetName(), first);
    EXPECT_EQ(help.GetTexture(0).GetTexture(), kept);
    const auto frame = CaptureGUI("help");
    // The first picture's frame and text, not the window's filling.
    const GUIRect drawn =
        test::FindDrawn(frame, {help.GetX(), help.GetY() + 34, help.GetX() + 256, help.GetY() + 290}, kCanvas);
    EXPECT_EQ(drawn.left, help.GetX());
    // Below the first picture's lines, its own ground.
    EXPECT_EQ(frame.At(static_cast<uint32_t>(help.GetX() + 128), static_cast<uint32_t>(help.GetY() + 34 + 240)),
              0xFF18222Eu);
}
} // namespace
