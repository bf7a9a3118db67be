/*
 * Tests the quest and completed pages of the character window by clicking its controls, then
 * reading labels, shown rows and requests. The fixture puts the definitions into the quest table
 * and opens the quest tab; the tests start quests with Run. Both pages show eight entries at a
 * time. A question about cancelling is settled with Answer, and UpdateWindows lets the page act on
 * it.
 */
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/ui/character/CharInfoPagePanel.h"
#include "client/ui/character/QuestListPanel.h"
#include "client/ui/character/StatusInfoPanel.h"
#include "common/base/ByteReader.h"
#include "tests/client/ui/character/CharacterTest.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/link/QuietGameLink.h"

namespace
{
using Row = CQuestListPanel::Control;

/// Nine running quests, 1 to 9; quest 0x1009 can only be ended by the server.
class QuestPages : public test::CharacterTest
{
protected:
    QuestPages()
    {
        // The quests are only defined here; a test starts those it needs.
        for (uint16_t id = 1; id <= 9; ++id)
            CQuestMgr::GetInstance().Add(Quest(id, "Quest " + std::to_string(id)));
        CQuestMgr::GetInstance().Add(Quest(0x1009, "Oath"));
        info.Show(true);
        info.ShowQuestTab();
    }

    CQuestListPanel& Panel() { return info.GetQuestPanel(); }
    CGUIObject& RowControl(int row, int part)
    {
        // Controls of the quest page are numbered from 200, with ten numbers per row: a part p of
        // row 1 is 200 + FirstRow + 10 + p.
        return info.Get<CGUIObject>(200 + CQuestListPanel::FirstRow + 10 * row + part);
    }
    std::string RowTitle(int row)
    {
        return info.Get<CGUILabel>(200 + CQuestListPanel::FirstRow + 10 * row + Row::TitleLabel).GetText();
    }
    // Within the hundred numbers of a page, 0 pages back, 1 pages forward and 2 is the page label.
    std::string PageLabel(int page) { return info.Get<CGUILabel>(100 * page + 2).GetText(); }
    void Page(int page, bool next) { ClickOn(info.Get<CGUIObject>(100 * page + (next ? 1 : 0))); }
};

TEST_F(QuestPages, NineQuestsGiveTwoPagesAndTheNinthStandsAloneOnTheSecond)
{
    for (uint16_t id = 1; id <= 9; ++id)
        Run(id);
    EXPECT_EQ(PageLabel(2), "  1 /  2");
    EXPECT_EQ(RowTitle(0), "Quest 1");
    // The definition announces two phases, and Run has set the first.
    EXPECT_EQ(info.Get<CGUILabel>(200 + CQuestListPanel::FirstRow + Row::ProgressLabel).GetText(), "Level 1-20 (1/2)");
    EXPECT_TRUE(RowControl(7, Row::TitleLabel).IsVisible());

    Page(2, true);
    EXPECT_EQ(PageLabel(2), "  2 /  2");
    EXPECT_EQ(RowTitle(0), "Quest 9");
    EXPECT_EQ(RowControl(0, Row::Background).GetY(), 13);
    EXPECT_FALSE(RowControl(1, Row::TitleLabel).IsVisible());
    // Paging past the last page changes nothing: the first entry shown stays at index 8, the ninth
    // quest.
    Page(2, true);
    EXPECT_EQ(Panel().GetFirstShown(), 8);

    // The first quest goes while the second page shows: the page stays, empty, until the player pages back.
    game.status.RemoveQuest(game.status.FindQuest(1));
    // The panel's entry is removed by its index, 0, after its quest has left the status. Eight
    // entries remain, which make one page, so the label reads 2 / 1 until the player pages back.
    Panel().RemoveEntry(0);
    EXPECT_FALSE(RowControl(0, Row::TitleLabel).IsVisible());
    EXPECT_EQ(PageLabel(2), "  2 /  1");
    Page(2, false);
    EXPECT_EQ(RowTitle(0), "Quest 2");
    EXPECT_EQ(RowTitle(7), "Quest 9");
    const auto frame = CaptureGUI("char-quest-page");
    EXPECT_NE(test::FindDrawn(frame, {30, 170, 240, 220}, kCanvas).right, 0);
}

TEST_F(QuestPages, AServerQuestNeverShowsItsCancelButton)
{
    Run(1);
    Run(0x1009);
    EXPECT_TRUE(RowControl(0, Row::CancelButton).IsVisible());
    EXPECT_FALSE(RowControl(1, Row::CancelButton).IsVisible());
    EXPECT_TRUE(RowControl(1, Row::DetailButton).IsVisible());
    for (uint16_t id = 2; id <= 9; ++id)
        Run(id);
    // Paging away and back shows the rows anew, and the cancel button must stay hidden then too.
    Page(2, true);
    Page(2, false);
    EXPECT_FALSE(RowControl(1, Row::CancelButton).IsVisible());
}

TEST_F(QuestPages, CancellingAsksAndSendsOnlyAfterYesForAQuestThatStillRuns)
{
    Run(1);
    Run(2);
    ClickOn(RowControl(1, Row::CancelButton));
    EXPECT_EQ(BoxText(), Squeezed(TableText(702)));
    Answer(0x10);
    UpdateWindows();
    // A no also clears the selected quest.
    EXPECT_FALSE(Panel().GetSelectedQuest());

    ClickOn(RowControl(1, Row::CancelButton));
    Answer(8);
    UpdateWindows();
    const standin::Request request = server.WaitForRequest(Command::CharCancelQuest);
    CByteReader in = request.Reader();
    // The request names the character first, then the quest.
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), 2);
    // The entry goes with the reply, not with the answer.
    EXPECT_EQ(Panel().GetEntryCount(), 2u);

    // A quest that ends while its question is open is not cancelled.
    ClickOn(RowControl(0, Row::CancelButton));
    game.status.RemoveQuest(game.status.FindQuest(1));
    Answer(8);
    UpdateWindows();
    // Without the flush a wrongly sent request might still be on its way, and the count of 1 would
    // prove nothing.
    test::FlushGameLink(server);
    EXPECT_EQ(server.Requests(Command::CharCancelQuest).size(), 1u);
}

TEST_F(QuestPages, TheDetailButtonFillsTheWindowAndClosesItForTheSameQuest)
{
    Run(1);
    Run(2);
    ClickOn(RowControl(0, Row::DetailButton));
    EXPECT_TRUE(detail.IsVisible());
    EXPECT_EQ(detail.GetTitle(), "Quest 1");
    ClickOn(RowControl(1, Row::DetailButton));
    EXPECT_TRUE(detail.IsVisible());
    EXPECT_EQ(detail.GetTitle(), "Quest 2");
    ClickOn(RowControl(1, Row::DetailButton));
    EXPECT_FALSE(detail.IsVisible());

    // Switching to a tab forgets the choice: the same button opens the window again.
    ClickOn(RowControl(1, Row::DetailButton));
    info.ShowStatusTab();
    info.ShowQuestTab();
    // The window is shown by hand, so the click would close it if the page still remembered quest
    // 2. It stays open, because after the change of tabs the click counts as a new choice.
    detail.Show(true);
    ClickOn(RowControl(1, Row::DetailButton));
    EXPECT_TRUE(detail.IsVisible());

    // An ended quest closes the window that shows it.
    CQuestListPanel::HideDetailOf(game.status.FindQuest(2));
    EXPECT_FALSE(detail.IsVisible());
    EXPECT_EQ(detail.GetTitle(), "");
}

TEST_F(QuestPages, ThePhaseOfARunningQuestShowsInItsEntry)
{
    CQuestData quest = Quest(20, "Two steps");
    quest.phases.push_back({.zone = 8, .number = 2, .text = "Then that."});
    CQuestMgr::GetInstance().Add(std::move(quest));
    QuestEntry& running = Run(20);
    // The test calls nothing on the panel after this, so the new phase has to reach the label of
    // the existing entry by itself.
    CQuestLog::SetQuestPhase(running, 2);
    EXPECT_EQ(info.Get<CGUILabel>(200 + CQuestListPanel::FirstRow + Row::ProgressLabel).GetText(), "Level 1-20 (2/2)");
}

TEST_F(QuestPages, CompletedQuestsPageByEightAndAreFoundAtOnce)
{
    CCharInfoPagePanel& done = info.GetCompletedPanel();
    // Neither page counts its pages before its first entry.
    EXPECT_EQ(PageLabel(2), "");
    EXPECT_EQ(PageLabel(3), "");
    for (uint16_t id = 1; id <= 8; ++id)
        done.AddEntry(QuestEntry(id));
    Page(3, true);
    EXPECT_EQ(done.GetFirstShown(), 0);
    // The ninth entry goes beyond a page of eight, so the label counts two pages while the first
    // one stays shown.
    done.AddEntry(QuestEntry(9));
    EXPECT_TRUE(done.HasQuest(9));
    EXPECT_FALSE(done.HasQuest(10));
    EXPECT_EQ(PageLabel(3), "  1 /  2");

    // Tabs are counted from 0, so index 2 is the third page, whose controls are numbered from 300.
    const CGUITabButton* tab = info.Get<CGUITabControl>(CCharInfoDlg::Control::Tabs).GetTab(2);
    ASSERT_NE(tab, nullptr);
    ClickOn(*tab);
    ASSERT_EQ(info.GetSelectedTab(), CCharInfoDlg::CompletedTab);
    Page(3, true);
    EXPECT_EQ(PageLabel(3), "  2 /  2");
    EXPECT_EQ(info.Get<CGUILabel>(300 + 10).GetText(), "Quest 9");
    Page(3, true);
    EXPECT_EQ(done.GetFirstShown(), 8);
    Page(3, false);
    EXPECT_EQ(done.GetFirstShown(), 0);
    CaptureGUI("char-completed-page");
}

TEST_F(QuestPages, TheKeysToggleTheirOwnTabAndSwitchFromTheOther)
{
    // The constructor left the quest tab selected. Starting from the status tab lets the first key
    // press hide the window and the second bring it back on the same tab.
    info.ShowStatusTab();
    info.Show(true);
    info.OnTabKey(CCharInfoDlg::StatusTab);
    EXPECT_FALSE(info.IsVisible());
    info.OnTabKey(CCharInfoDlg::StatusTab);
    EXPECT_TRUE(info.IsVisible());
    EXPECT_TRUE(info.GetStatusPanel().IsVisible());
    info.OnTabKey(CCharInfoDlg::QuestTab);
    EXPECT_TRUE(info.IsVisible());
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_FALSE(info.GetStatusPanel().IsVisible());
    info.OnTabKey(CCharInfoDlg::QuestTab);
    EXPECT_FALSE(info.IsVisible());
}

/// Each tab's page hides what lies behind the window, in its frames too, so that the world does not show through
/// its values and lists: drawn over white, the window looks as it does over the canvas.
TEST_F(QuestPages, NoPageShowsWhatLiesBehindTheWindow)
{
    const CGUITabControl& tabs = info.Get<CGUITabControl>(CCharInfoDlg::Control::Tabs);
    for (int tab = CCharInfoDlg::StatusTab; tab <= CCharInfoDlg::CompletedTab; ++tab)
    {
        ClickOn(*tabs.GetTab(tab));
        ASSERT_EQ(info.GetSelectedTab(), tab);
        // The same window is drawn twice over different backgrounds, so a pixel that differs
        // between the two lets the background through.
        const Image overCanvas = DrawGUI();
        const Image overWhite = DrawGUI(0xFFFFFFFF);
        const auto at = [&](const Image& frame, int x, int y) {
            // Points are measured from the page area, which begins 36 pixels below the top of the
            // window.
            return frame.At(static_cast<uint32_t>(info.GetX() + x), static_cast<uint32_t>(info.GetY() + 36 + y));
        };
        // Left of the frames at the top, the middle and the foot of the page, and inside the first frame.
        for (const POINT point : {POINT{3, 40}, POINT{3, 200}, POINT{3, 330}, POINT{12, 8}})
            EXPECT_TRUE(test::IsColor(at(overWhite, point.x, point.y), at(overCanvas, point.x, point.y)))
                << "tab " << tab << " at (" << point.x << ", " << point.y << ")";
    }
}

TEST_F(QuestPages, AClickOnTheWindowTakesTheMouseAndHoveringOnlyReportsIt)
{
    SampleInput(info.GetX() + 100, info.GetY() + 200);
    // No button is down in the first sample, so the mouse is reported as over the window but stays
    // free for others; a press at the same place is taken.
    const Reported hover = UpdateWindows();
    EXPECT_TRUE(hover.over);
    EXPECT_FALSE(hover.handled);
    SampleInput(info.GetX() + 100, info.GetY() + 200, {VK_LBUTTON});
    EXPECT_TRUE(UpdateWindows().handled);
}
} // namespace
