// The four pages of the guild window and the three windows that they open, each opened the way the master of a
// guild opens it, at both screen sizes.

#include "client/game/guild/OwnGuild.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildHostilityDlg.h"
#include "client/ui/guild/GuildInfoDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "client/ui/guild/GuildMarkDlg.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildPanel3.h"
#include "client/ui/guild/GuildPanel4.h"
#include "tests/system/tour/TourSupport.h"

namespace
{
/// The master of "Lanterns" enters in place of the first character and opens the guild window.
class GuildTour : public tour::CTourTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EnterWorldAsGuildMaster());
        guild = scene->GetGuildDlg();
        ASSERT_NE(guild, nullptr);
        ASSERT_NO_FATAL_FAILURE(tour.PressFor('G', guild, "guild-own"));
        ASSERT_TRUE(game.StepUntil([] { return GetOwnGuildRank() == GuildRank::kMaster; }));
    }

    /// A click on the tab, then the page that it shows, seen with its list filled.
    void LookAtTab(int index, const CGuildPage& page, const CGUIListView* rows, std::string_view name)
    {
        game.Click(*guild->Get<CGUITabControl>(CGuildDlg::Control::Tabs).GetTab(index));
        ASSERT_TRUE(game.StepUntil([&] { return page.IsVisible() && (!rows || rows->GetRowCount() > 0); })) << name;
        ASSERT_NO_FATAL_FAILURE(tour.Look(guild, name));
    }

    /// Every box answered or gone, so that the next picture shows the window alone.
    void DismissBoxes()
    {
        CMessageBoxMgr::GetInstance().RemoveAll(false);
        game.Step();
    }

    CGuildDlg* guild = nullptr;
};

TEST_P(GuildTour, TheListShowsEveryOrderAndOpensTheRelations)
{
    // The sort arrow leaves the own guild alone for the list of every guild by fame.
    const auto& rows = guild->Get<CGUIListView>(100 + CGuildListPanel::List);
    game.Click(guild->Get<CGUIObject>(100 + CGuildListPanel::SortForward));
    ASSERT_TRUE(game.StepUntil([&] { return rows.GetRowCount() == CGuildListPanel::kRows; }));
    ASSERT_NO_FATAL_FAILURE(tour.Look(guild, "guild-list"));

    CGuildHostilityDlg& relations = guild->GetHostilityDlg();
    const auto& relationRows = relations.Get<CGUIListView>(CGuildHostilityDlg::Control::List);
    game.Click(guild->Get<CGUIObject>(100 + CGuildListPanel::Relations));
    ASSERT_TRUE(game.StepUntil([&] { return relations.IsVisible() && relationRows.GetRowCount() > 0; }));
    EXPECT_NO_FATAL_FAILURE(tour.Look(&relations, "guild-relations"));
}

TEST_P(GuildTour, TheSafeOpensTheMarkWindow)
{
    ASSERT_NO_FATAL_FAILURE(LookAtTab(1, guild->GetSafePanel(), nullptr, "guild-safe"));
    game.Click(guild->Get<CGUIObject>(200 + CGuildPanel3::Mark));
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    CGuildMarkDlg& marks = guild->GetMarkDlg();
    ASSERT_TRUE(game.StepUntil([&] { return marks.IsVisible(); }));
    // The refusal of the bitmap of the wrong size stands over the window; it goes by itself.
    DismissBoxes();
    EXPECT_NO_FATAL_FAILURE(tour.Look(&marks, "guild-marks"));
}

TEST_P(GuildTour, TheMembersOpenTheRightsAndTheAffiliatesList)
{
    ASSERT_NO_FATAL_FAILURE(LookAtTab(2, guild->GetMemberPanel(),
                                      &guild->Get<CGUIListView>(300 + CGuildMemberPanel::List), "guild-members"));
    EXPECT_NO_FATAL_FAILURE(
        tour.ClickFor(guild->Get<CGUIObject>(300 + CGuildMemberPanel::Rights), &guild->GetInfoDlg(), "guild-rights"));
    guild->GetInfoDlg().Show(false);
    ASSERT_NO_FATAL_FAILURE(LookAtTab(3, guild->GetAffiliatePanel(),
                                      &guild->Get<CGUIListView>(400 + CGuildPanel4::List), "guild-affiliates"));
}

TOUR_SCREENS(GuildTour);
} // namespace
