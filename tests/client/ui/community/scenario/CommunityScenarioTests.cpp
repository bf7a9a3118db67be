#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "client/net/protocol/Command.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/community/CommunityPartyPanel.h"
#include "client/ui/community/ContactPanel.h"
#include "client/ui/community/PartyDlg.h"
#include "common/base/ByteReader.h"
#include "tests/support/scenario/Invitations.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

namespace
{
using Contact = CContactPanel::Control;
using Window = CCommunityDlg::Control;

// The paging checks depend on this number: at ten to a page, 21 friends make pages of 10, 10 and
// 1, so moving the last one empties the third page.
constexpr size_t kStandinFriends = 21;
constexpr size_t kStandinRejects = 2;
/// The zone numbers that have names.
constexpr int kLastZone = 18;

/// Chooses a row of a page's list with the mouse.
void ClickRow(test::CScenario& game, const CGUIListView& list, int row)
{
    // Aims at the middle of the row, at 2.5 row heights for row 2. Rows count from the top of the
    // page shown, not from the start of the whole list.
    game.Click(list, POINT{20, row * list.GetRowHeight() + list.GetRowHeight() / 2});
}

/// In the world with the stand-in's friends and rejects listed, and the community window opened with its key.
class CommunityScenario : public testing::Test
{
protected:
    // Failures here are fatal only to this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with null windows.
    void OpenWindow()
    {
        ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
        CGameScene* scene = GetGameScene();
        ASSERT_NE(scene, nullptr);
        window = scene->GetCommunityDlg();
        party = scene->GetPartyDlg();
        ASSERT_TRUE(window && party);
        CCharStatus& status = Status();
        // Both lists must have arrived before a test counts them, and earlier message boxes must
        // be gone, so that the next box a test answers is the one it caused.
        ASSERT_TRUE(game.StepUntil([&] {
            return status.GetFriends().GetEntries().size() == kStandinFriends &&
                   status.GetBans().GetEntries().size() == kStandinRejects &&
                   CMessageBoxMgr::GetInstance().GetCount() == 0;
        }));
        ASSERT_TRUE(game.PressSystemKeyUntil('Y', [&] { return window->IsVisible(); }));
    }

    static CCharStatus& Status() { return test::CScenario::Game().status; }

    test::CScenario game;
    // Both stay null until OpenWindow fills them from the scene. The fixture doesn't own them.
    CCommunityDlg* window = nullptr;
    CPartyDlg* party = nullptr;
};

TEST_F(CommunityScenario, FriendsArePagedAndAFriendMovesToTheRejectListAndBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    CCharStatus& status = Status();
    auto& tabs = window->Get<CGUITabControl>(Window::Tabs);
    game.Click(*tabs.GetTab(CCommunityDlg::kFriendTab));
    ASSERT_EQ(window->GetSelectedTab(), CCommunityDlg::kFriendTab);
    CFriendPanel& friends = window->GetFriendPanel();
    const auto& list = friends.Get<CGUIListView>(Contact::List);
    EXPECT_EQ(list.GetRowCount(), 10);
    // Each number is padded to two places, hence the spaces.
    EXPECT_EQ(friends.Get<CGUILabel>(Contact::PageLabel).GetText(), " 1 /  3");
    game.Step(2);
    game.Capture("community-friends");
    game.Click(friends.Get<CGUIObject>(Contact::NextButton));
    game.Click(friends.Get<CGUIObject>(Contact::NextButton));
    EXPECT_EQ(friends.Get<CGUILabel>(Contact::PageLabel).GetText(), " 3 /  3");
    EXPECT_EQ(list.GetRowCount(), 1);

    // The last friend goes to the reject list, and back.
    ClickRow(game, list, 0);
    // Copied before the move, since the selection belongs to a row that is about to leave the
    // list. The name is used again to find the same person among the rejects.
    const std::string name = friends.GetSelectedName();
    ASSERT_FALSE(name.empty());
    game.Click(friends.Get<CGUIObject>(Contact::Move));
    // The move asks first. The click is tried again on each step until the box is there to take
    // it.
    ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kFirstFree); }));
    // The request going out and the lists changing are separate waits, as the lists change only
    // once the server has answered. Moves in both directions use this same command.
    ASSERT_TRUE(game.WaitForRequest(Command::CharFriendAdd));
    ASSERT_TRUE(game.StepUntil([&] { return status.GetBans().GetEntries().size() == kStandinRejects + 1; }));
    EXPECT_EQ(status.GetFriends().GetEntries().size(), kStandinFriends - 1);
    // The 20 friends left fill exactly two pages, so page 3 no longer exists.
    EXPECT_EQ(friends.Get<CGUILabel>(Contact::PageLabel).GetText(), " 2 /  2") << "the emptied page steps back";

    game.Click(*tabs.GetTab(CCommunityDlg::kRejectTab));
    CRejectPanel& rejects = window->GetRejectPanel();
    const auto& rejected = rejects.Get<CGUIListView>(Contact::List);
    ASSERT_EQ(rejected.GetRowCount(), static_cast<int>(kStandinRejects + 1));
    // The newcomer goes to the end: with two rejects before it, its row index is 2. The name check
    // that follows confirms that the right row was hit.
    ClickRow(game, rejected, static_cast<int>(kStandinRejects));
    ASSERT_EQ(rejects.GetSelectedName(), name);
    game.Click(rejects.Get<CGUIObject>(Contact::Move));
    ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kFirstFree); }));
    ASSERT_TRUE(game.WaitForRequest(Command::CharFriendAdd));
    ASSERT_TRUE(game.StepUntil([&] { return status.GetFriends().GetEntries().size() == kStandinFriends; }));
    EXPECT_EQ(rejected.GetRowCount(), static_cast<int>(kStandinRejects));
}

/// Whether the label's text is no wider than the box that it is centred in.
bool FitsItsBox(const CGUILabel& label)
{
    // The margins' left and right edges bound the box, and a text exactly as wide as the box still
    // fits.
    const GUIRect& box = label.GetMargins();
    return GetTextWidth(label.GetText()) <= box.right - box.left;
}

// Each friend on the first page, clicked, shows the zone that he is in, and the zone's name fits its box.
TEST_F(CommunityScenario, AClickedFriendsZoneFitsItsBox)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    auto& tabs = window->Get<CGUITabControl>(Window::Tabs);
    game.Click(*tabs.GetTab(CCommunityDlg::kFriendTab));
    CFriendPanel& friends = window->GetFriendPanel();
    const auto& list = friends.Get<CGUIListView>(Contact::List);
    const auto& zone = friends.Get<CGUILabel>(Contact::ZoneValue);
    // Friends without a zone text are skipped, so this count keeps the test from passing when no
    // zone was measured at all.
    int zonesShown = 0;
    for (int row = 0; row < list.GetRowCount(); ++row)
    {
        ClickRow(game, list, row);
        game.Step(2);
        if (zone.GetText().empty())
            continue;
        ++zonesShown;
        EXPECT_TRUE(FitsItsBox(zone)) << friends.GetSelectedName() << ": \"" << zone.GetText() << "\" is "
                                      << GetTextWidth(zone.GetText()) << " wide";
    }
    EXPECT_GT(zonesShown, 0) << "no friend showed a zone";

    // The box takes the name of any zone that a friend can be in.
    const GUIRect& box = zone.GetMargins();
    for (int number = 0; number <= kLastZone; ++number)
    {
        const std::string name = GetZoneNameText(static_cast<uint8_t>(number));
        EXPECT_LE(GetTextWidth(name), box.right - box.left) << "zone " << number << ", \"" << name << "\"";
    }
}

TEST_F(CommunityScenario, AnAnsweredInvitationShowsThePartyInBothWindows)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    CCharStatus& status = Status();
    auto& tabs = window->Get<CGUITabControl>(Window::Tabs);
    // The other player's invitation, accepted, brings the party of four and its window.
    test::SendPartyInvitation(game);
    ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kFirstFree); }));
    ASSERT_TRUE(game.WaitForRequest(Command::CharPartyCmd));
    // The party window appears by itself once the four members are known; the test never opens it.
    ASSERT_TRUE(game.StepUntil([&] { return status.GetPartyMembers().size() == 4 && party->IsVisible(); }));
    game.Click(*tabs.GetTab(CCommunityDlg::kPartyTab));
    game.Step(2);
    const auto& members = window->GetPartyPanel().Get<CGUIListView>(CCommunityPartyPanel::List);
    EXPECT_EQ(members.GetRowCount(), 4);
    // Four rows of 20 plus 21.
    EXPECT_EQ(party->GetHeight(), 101);
    EXPECT_TRUE(party->Find(CPartyDlg::PartId(3, CPartyDlg::kMarker))->IsVisible()) << "the member in another zone";
    // The member in another zone, clicked, shows its name in the box beneath.
    CCommunityPartyPanel& page = window->GetPartyPanel();
    // Row 3 is the same member whose marker was just checked in the party window.
    ClickRow(game, members, 3);
    game.Step(2);
    const auto& zone = page.Get<CGUILabel>(CCommunityPartyPanel::ZoneValue);
    EXPECT_FALSE(zone.GetText().empty());
    EXPECT_TRUE(FitsItsBox(zone)) << "\"" << zone.GetText() << "\" is " << GetTextWidth(zone.GetText()) << " wide";
    // The server's vitals of the members beside the character fill their bars.
    ASSERT_TRUE(game.StepUntil([&] { return status.GetPartyMembers()[1].state.maxHitPoints != 0; }));
    game.Step(2);
    const auto& bar = party->Get<CGUIProgressBar>(CPartyDlg::PartId(1, CPartyDlg::kHitPoints));
    EXPECT_EQ(bar.GetMax(), 180u);
    EXPECT_EQ(bar.GetPos(), 150u);
    game.Capture("community-party");
}

TEST_F(CommunityScenario, AnInvitationThatReplacesAnOpenOneRefusesTheFirstInviterAndYesJoinsTheSecond)
{
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    ASSERT_TRUE(game.StepUntil([&] { return boxes.GetCount() == 0; }));
    const uint32_t first = game.Server().State<standin::WorldState>().other.id;
    // Differs from the first inviter's id, so that the id in each request tells which question was
    // answered.
    constexpr uint32_t kSecond = 0x5EC0;
    const auto expectRequest = [&](uint32_t inviter, uint16_t answer) {
        ASSERT_TRUE(game.WaitForRequest(Command::CharPartyCmd));
        // The inviter's id stands at byte 4 of the request and the answer at byte 12, after two
        // skips of 4 bytes around the id. An answer of 1 accepts and 2 refuses.
        CByteReader in = game.LastRequest().Reader();
        in.Skip(4);
        EXPECT_EQ(in.U32(), inviter);
        in.Skip(4);
        EXPECT_EQ(in.U16(), answer);
    };
    standin::CConnection& link = game.Server().WaitForClient(standin::Service::Game);
    test::SendPartyInvitation(link, first, standin::WorldState::kOtherName);
    ASSERT_TRUE(game.StepUntil([&] { return boxes.GetCount() == 1; }));
    // Kept only to compare addresses and never read through, because the box may be gone by then.
    // The count is 1 both before and after the replacement, so only the pointer shows that it
    // happened.
    const CMessageBox* firstBox = boxes.GetFront();
    // The second question takes the first one's place, which closes as a no to the one who asked it.
    test::SendPartyInvitation(link, kSecond, "Stranger");
    ASSERT_TRUE(game.StepUntil([&] { return boxes.GetCount() == 1 && boxes.GetFront() != firstBox; }));
    // This refusal goes out without any click. It is checked before the second box is answered, as
    // the next request would otherwise become the last one.
    expectRequest(first, 2);
    ASSERT_TRUE(game.StepUntil([&] { return game.ClickBoxButton(MessageBoxControl::kFirstFree); }));
    expectRequest(kSecond, 1);
}
} // namespace
