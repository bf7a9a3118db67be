#include "client/core/SocialRequestState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/community/CommunityDlg.h"
#include "client/ui/community/CommunityPartyPanel.h"
#include "client/ui/community/ContactPanel.h"
#include "client/ui/community/PartyOptionPanel.h"
#include "common/base/ByteReader.h"
#include "common/base/Format.h"
#include "tests/client/ui/community/CommunityTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
using Contact = CContactPanel::Control;
using Party = CCommunityPartyPanel::Control;
using Finder = CPartyOptionPanel::Control;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF808080;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kYellow = 0xFFFFFF00;

class CommunityWindow : public test::CommunityTest
{
protected:
    CommunityWindow() { window.Show(true); }

    // Friend i gets the id 1000 + i, so Friend12 is 1012. The nonzero presence makes its row
    // white. The numbering starts again at each call, so a second filled call would repeat the
    // ids.
    void AddFriends(int count)
    {
        for (int i = 0; i < count; ++i)
            game.status.GetFriends().Add(Contact(1000 + i, Format("Friend%d", i), 0x01000000));
    }
    void AddRejects(int count)
    {
        for (int i = 0; i < count; ++i)
            game.status.AddBan(Contact(2000 + i, Format("Reject%d", i), 0x01000000));
    }
    std::string PageLabel(const CContactPanel& page) const
    {
        return std::string(page.Get<CGUILabel>(Contact::PageLabel).GetText());
    }
    /// The page shown, as the window's update runs it.
    void Frame()
    {
        bool handled = false;
        bool over = false;
        window.Update(handled, over);
    }
    /// A click on a control of a page, where the player would click it.
    void Click(const CGUIObject& control)
    {
        // A control counts its position from its panel, and the panel from the window, so the
        // offsets add up. Without a panel the control lies directly in the window. The 4 pixels
        // lead from the corner into the control.
        const CGUIObject* panel = control.GetPanel();
        gui.Click(window.GetX() + (panel ? panel->GetX() : 0) + control.GetX() + 4,
                  window.GetY() + (panel ? panel->GetY() : 0) + control.GetY() + 4);
    }
    // The row counts from 0 within the page shown, not within the whole list: row 2 on the second
    // page is entry 12.
    void Select(CContactPanel& page, int row)
    {
        page.Get<CGUIListView>(Contact::List).SetSelectedRow(row);
        page.ShowSelected();
    }
    // Replaces the whole party under the id 0x77, which the requests must carry later, and then
    // brings rows and buttons up to date with it. An empty member list stands for no party.
    void SetParty(std::vector<PartyMemberRecord> members, CreatureId leader)
    {
        game.status.SetParty({.partyId = 0x77, .leaderId = leader, .members = std::move(members)});
        window.GetPartyPanel().UpdateList();
        window.GetPartyPanel().UpdateButtons();
    }
    // A place of 0 gives a grey row. The top byte of the value is the zone, so 0x02000000 stands
    // for zone 2.
    static PartyMemberRecord Member(CreatureId id, std::string_view name, uint32_t place = 0x01000000)
    {
        return {.name = std::string(name), .id = id, .place = {place}, .classId = 3, .level = 20};
    }
    CGUIListView& PartyList() { return window.GetPartyPanel().Get<CGUIListView>(Party::List); }

    CCommunityDlg window;
};

TEST_F(CommunityWindow, TwentyOneFriendsGiveThreePagesAndAnEmptiedLastPageStepsBack)
{
    CFriendPanel& friends = window.GetFriendPanel();
    EXPECT_EQ(friends.RefreshPage(), CContactPanel::kEmptyList);
    EXPECT_EQ(PageLabel(friends), "");

    // A page holds ten entries: 10 friends fill one page, the eleventh opens a second, and 21 make
    // three with a single row on the last.
    AddFriends(10);
    friends.RefreshPage();
    EXPECT_EQ(PageLabel(friends), " 1 /  1");
    AddFriends(0);
    game.status.GetFriends().Add(Contact(1100, "Eleventh"));
    friends.RefreshPage();
    EXPECT_EQ(PageLabel(friends), " 1 /  2");
    for (int i = 0; i < 10; ++i)
        game.status.GetFriends().Add(Contact(1200 + i, Format("Later%d", i)));

    window.SelectTab(CCommunityDlg::kFriendTab);
    const auto& next = friends.Get<CGUIObject>(Contact::NextButton);
    // The third click finds no further page, so label, first entry and row count stay as they
    // were.
    for (const auto& [label, first, rows] : {std::tuple{" 2 /  3", 10, 10}, {" 3 /  3", 20, 1}, {" 3 /  3", 20, 1}})
    {
        Click(next);
        EXPECT_EQ(PageLabel(friends), label);
        EXPECT_EQ(friends.GetFirstShown(), first);
        EXPECT_EQ(friends.Get<CGUIListView>(Contact::List).GetRowCount(), rows);
    }
    // The entry 1209 is the last of 21. Without it 20 remain, the start at entry 20 lies past the
    // end, and the refresh steps back to entry 10 on page 2 of 2.
    game.status.RemoveFriend(1209);
    friends.RefreshPage();
    EXPECT_EQ(friends.GetFirstShown(), 10);
    EXPECT_EQ(PageLabel(friends), " 2 /  2");
    Click(friends.Get<CGUIObject>(Contact::PrevButton));
    EXPECT_EQ(PageLabel(friends), " 1 /  2");
}

TEST_F(CommunityWindow, FriendRowsAreWhiteWhileOnlineOrPlacedAndTakeLiveValuesInView)
{
    // The online flag or a nonzero presence is enough for a white row: the first friend has only
    // the flag, the second only the presence, the third neither.
    game.status.GetFriends().Add(Contact(1, "Online", 0, 0x1));
    game.status.GetFriends().Add(Contact(2, "Placed", 0x02000000));
    game.status.GetFriends().Add(Contact(3, "Away"));
    game.status.GetFriends().Add(Contact(4, "InView", 0, 0x1));
    // Only this friend has data in the creature manager, so its row takes class 5 and level 33
    // from there instead of the recorded 2 and 7.
    creatures.AddCreatureData(4, {});
    CharData* live = creatures.GetCharDataMgr().GetCharData(4);
    ASSERT_NE(live, nullptr);
    live->identity.classId = 5;
    live->vitals.level = 33;
    CFriendPanel& friends = window.GetFriendPanel();
    friends.RefreshPage();

    const auto& list = friends.Get<CGUIListView>(Contact::List);
    struct Row
    {
        uint32_t colour;
        std::string className;
        std::string level;
    };
    const Row expected[] = {{kWhite, GetClassNameText(2), "7"},
                            {kWhite, GetClassNameText(2), "7"},
                            {kGrey, GetClassNameText(2), "7"},
                            {kWhite, GetClassNameText(5), "33"}};
    ASSERT_EQ(list.GetRowCount(), 4);
    for (int row = 0; row < 4; ++row)
    {
        const CGUIListRow* cells = list.GetListRow(row);
        ASSERT_NE(cells, nullptr);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(cells->GetCellColor(column), expected[row].colour) << row << "," << column;
        EXPECT_EQ(*list.GetCellText(row, 1), expected[row].className) << row;
        EXPECT_EQ(*list.GetCellText(row, 2), expected[row].level) << row;
    }

    // A rejected character in view shows live values in white, though its name stays grey.
    game.status.AddBan(Contact(4, "InView"));
    CRejectPanel& rejects = window.GetRejectPanel();
    rejects.RefreshPage();
    const CGUIListRow* reject = rejects.Get<CGUIListView>(Contact::List).GetListRow(0);
    ASSERT_NE(reject, nullptr);
    EXPECT_EQ(reject->GetCellColor(0), kGrey);
    EXPECT_EQ(reject->GetCellColor(1), kWhite);
    EXPECT_EQ(*reject->GetCellText(2), "33");
}

TEST_F(CommunityWindow, ADeleteIsAskedAndSentOnlyForAListedEntryWhileItsTabShows)
{
    AddFriends(15);
    CFriendPanel& friends = window.GetFriendPanel();
    window.SelectTab(CCommunityDlg::kFriendTab);
    friends.RefreshPage();
    friends.NextPage();

    // No row chosen on the second page: nothing is asked, not even about the last entry of the first page.
    friends.AskDelete();
    EXPECT_EQ(BoxText(), "");

    Select(friends, 2);
    EXPECT_EQ(friends.GetSelectedName(), "Friend12");
    EXPECT_EQ(friends.Get<CGUILabel>(Contact::NameValue).GetText(), "Friend12");
    EXPECT_EQ(friends.Get<CGUILabel>(Contact::ZoneValue).GetText(), GetZoneNameText(1));
    friends.AskDelete();
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(224, "Friend12")));
    Answer(kAnswerAccepted);

    // Answered while the window is hidden, the request waits for the window and the tab.
    window.Show(false);
    // The hidden window's update must neither send the accepted request nor drop it, since it
    // still has to go out once the tab shows.
    Frame();
    window.Show(true);
    window.SelectTab(CCommunityDlg::kPartyTab);
    Frame();
    EXPECT_TRUE(Sent(Command::CharFriendDelete).empty());
    window.SelectTab(CCommunityDlg::kFriendTab);
    Frame();
    const std::vector<standin::Request> sent = Sent(Command::CharFriendDelete);
    ASSERT_EQ(sent.size(), 1u);
    CByteReader in = sent.front().Reader();
    // The id follows 16 bytes that are not checked here. The byte after it names the list: 0 for
    // the friends, while the move to the rejects in the next test sends 1.
    in.Skip(16);
    EXPECT_EQ(in.U32(), 1012u);
    EXPECT_EQ(in.U8(), 0);

    // An entry that goes while its question is open is not asked for.
    friends.AskDelete();
    Answer(kAnswerAccepted);
    // The friend goes after the answer but before the frame that would send, so the count stays at
    // the one request from before.
    game.status.RemoveFriend(1012);
    Frame();
    EXPECT_EQ(Sent(Command::CharFriendDelete).size(), 1u);
}

TEST_F(CommunityWindow, MovesBetweenTheListsAreCheckedBeforeTheyAreAsked)
{
    AddFriends(3);
    // A hundred rejects fill the list, so the move is refused with a chat line instead of a
    // question until one of them is removed.
    AddRejects(100);
    CFriendPanel& friends = window.GetFriendPanel();
    CRejectPanel& rejects = window.GetRejectPanel();
    friends.RefreshPage();
    Select(friends, 1);
    friends.AskMoveToReject();
    EXPECT_EQ(BoxText(), "");
    EXPECT_EQ(LastChat(), TableText(225));

    game.status.RemoveBan(2099);
    friends.AskMoveToReject();
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(226, "Friend1")));
    Answer(kAnswerAccepted);
    window.SelectTab(CCommunityDlg::kFriendTab);
    Frame();
    std::vector<standin::Request> sent = Sent(Command::CharFriendAdd);
    ASSERT_EQ(sent.size(), 1u);
    CByteReader in = sent.front().Reader();
    EXPECT_EQ(in.FixedText(16), "Friend1");
    in.Skip(4);
    EXPECT_EQ(in.U8(), 1);

    // Back to the friends: not across the two races, and not into a full list.
    rejects.RefreshPage();
    Select(rejects, 0);
    window.SelectTab(CCommunityDlg::kRejectTab);
    CaptureGUI("community-rejects");
    struct Case
    {
        uint16_t ownClass;
        uint16_t rejectClass;
        int friendCount;
        int refusal;
    };
    // Classes 1 and 17 are the first classes of the two races, so 1 against 18 and 17 against 2
    // are refused as mixed. In the last case the races match and the 100 friends are the reason.
    for (const Case& c : {Case{1, 18, 3, 4037}, Case{17, 2, 3, 4037}, Case{1, 2, 100, 228}})
    {
        game.status.character.profile.classId = c.ownClass;
        game.status.FindBan(2000)->classId = c.rejectClass;
        // Tops the list up from its present size: the first two cases add nothing to the 3
        // friends, the last adds 97 with the ids 3003 to 3099.
        for (int i = static_cast<int>(game.status.GetFriends().GetEntries().size()); i < c.friendCount; ++i)
            game.status.GetFriends().Add(Contact(3000 + i, Format("More%d", i)));
        rejects.AskMoveToFriends();
        EXPECT_EQ(BoxText(), "") << c.refusal;
        EXPECT_EQ(LastChat(), TableText(c.refusal));
    }
    // Back to 3 friends. The last case left the classes 1 and 2, which agree, so nothing stands in
    // the way of the question.
    while (game.status.GetFriends().GetEntries().size() > 3)
        game.status.RemoveFriend(game.status.GetFriends().GetEntries().back().id);
    rejects.AskMoveToFriends();
    EXPECT_EQ(BoxText(), Squeezed(FormatTableText(229, "Reject0")));
    Answer(kAnswerCancelled);
    window.SelectTab(CCommunityDlg::kRejectTab);
    Frame();
    EXPECT_EQ(Sent(Command::CharFriendAdd).size(), 1u) << "a declined move sends nothing";
}

TEST_F(CommunityWindow, ADoubleClickWhispersToTheRow)
{
    AddFriends(2);
    CFriendPanel& friends = window.GetFriendPanel();
    window.SelectTab(CCommunityDlg::kFriendTab);
    friends.RefreshPage();
    const auto& list = friends.Get<CGUIListView>(Contact::List);
    const GUIPoint at = list.GetPositionInForm();
    const int x = window.GetX() + at.x + 20;
    // The middle of the second row: with rows 16 high it is 16 + 8 = 24 below the list's top.
    const int y = window.GetY() + at.y + list.GetRowHeight() + list.GetRowHeight() / 2;
    gui.Click(x, y);
    EXPECT_EQ(friends.GetSelectedName(), "Friend1");
    // Windows sends the double click in place of the second press, after the first press and
    // release, so the row is already selected.
    gui.Mouse(WM_LBUTTONDBLCLK, x, y, MK_LBUTTON);
    gui.Release(x, y);
    EXPECT_EQ(chat.GetInputEdit().GetText(), "/s Friend1 ");
    EXPECT_TRUE(chat.GetInputEdit().HasFocus());
    EXPECT_EQ(social.whisperTarget, "Friend1");
    EXPECT_EQ(social.whisperReplyName, "Friend1");
    EXPECT_EQ(social.whisperMode, 1);
}

TEST_F(CommunityWindow, APartyOfThreeSeenByItsLeader)
{
    SetParty({Member(kOwnId, "Me"), Member(7, "Wren", 0x02000000), Member(8, "Gone", 0)}, kOwnId);
    const CGUIListView& list = PartyList();
    ASSERT_EQ(list.GetRowCount(), 3);
    EXPECT_EQ(list.GetListRow(0)->GetCellColor(0), kGreen);
    EXPECT_EQ(list.GetListRow(1)->GetCellColor(0), kWhite);
    EXPECT_EQ(list.GetListRow(2)->GetCellColor(0), kGrey);
    CCommunityPartyPanel& party = window.GetPartyPanel();
    for (const int button : {Party::Kick, Party::Leader, Party::AllFlags})
        EXPECT_TRUE(party.Get<CGUIObject>(button).IsEnabled()) << button;
    for (int slot = 0; slot < CCommunityPartyPanel::kFlagCount; ++slot)
    {
        // The boxes use their slot number as control id and stand 15 pixels apart: slot 2 is at 35
        // + 30 = 65. The three members show the slots 0 to 2.
        const auto& box = party.Get<CGUICheckBox>(slot);
        EXPECT_EQ(box.IsVisible(), slot < 3) << slot;
        EXPECT_EQ(box.GetY(), 35 + 15 * slot);
    }
    // Checking a box sends a request, as slot 2 does below, so filling the boxes from the party
    // must not count as a click.
    EXPECT_TRUE(Sent(Command::CharPartyCmd).empty()) << "setting the boxes sends nothing";

    // A chosen member turns yellow, unless it is the leader.
    PartyList().SetSelectedRow(1);
    party.SelectMember();
    EXPECT_EQ(PartyList().GetListRow(1)->GetCellColor(0), kYellow);
    EXPECT_EQ(party.Get<CGUILabel>(Party::ZoneValue).GetText(), GetZoneNameText(2));
    for (const int button : {Party::Kick, Party::Leader})
        party.OnControl(button, {button, ControlEventKind::Click, party.Get<CGUIObject>(button)});
    party.ToggleAllFlags();
    party.Get<CGUICheckBox>(2).SetChecked(true);
    const std::vector<standin::Request> sent = Sent(Command::CharPartyCmd);
    ASSERT_EQ(sent.size(), 4u);
    struct Expected
    {
        uint32_t target;
        uint16_t command;
    };
    // In order: kick Wren, make Wren leader, switch all flags with target 0, and set the flag of
    // slot 2, which belongs to member 8.
    const Expected expected[] = {{7, 3}, {7, 5}, {0, 13}, {8, 13}};
    for (size_t i = 0; i < sent.size(); ++i)
    {
        CByteReader in = sent[i].Reader();
        EXPECT_EQ(in.U32(), 0x77u) << i;
        EXPECT_EQ(in.U32(), expected[i].target) << i;
        EXPECT_EQ(in.U32(), kOwnId) << i;
        EXPECT_EQ(in.U16(), expected[i].command) << i;
    }
    EXPECT_EQ(party.Get<CGUIButton>(Party::AllFlags).GetCaption(), TableText(1982));

    // The chosen member leaves: the next rebuild forgets the choice.
    SetParty({Member(kOwnId, "Me"), Member(8, "Gone", 0)}, kOwnId);
    EXPECT_EQ(party.GetSelectedName(), "");
    EXPECT_EQ(party.Get<CGUILabel>(Party::NameValue).GetText(), "");
}

TEST_F(CommunityWindow, TheDetailsShowTheGuildMarkOfTheEntryAndTheOwnGuildForTheOwnName)
{
    const auto addGuild = [](uint32_t id) {
        FullGuildRecord guild{};
        guild.head.id = id;
        guild.mark.present = true;
        GetGuildTable().AddOrUpdateGuild(guild);
        return GetGuildTable().GetGuildMark(static_cast<int32_t>(id));
    };
    // The marks are compared by address later, so the first must stay in place while the second
    // guild is added.
    const CSpriteRecord* ownMark = addGuild(5);
    const CSpriteRecord* allyMark = addGuild(6);
    ASSERT_TRUE(ownMark && allyMark);
    game.status.character.profile.guildId = 5;
    FriendRecord ally = Contact(1000, "Ally", 0x01000000);
    // The value of a record is the guild id that its mark is looked up by.
    ally.value = 6;
    FriendRecord self = Contact(1001, "Me", 0x01000000);
    // The entry named Me carries guild 6 as well, so that showing the mark of guild 5 proves the
    // own profile was used.
    self.value = 6;
    game.status.GetFriends().Add(ally);
    game.status.GetFriends().Add(self);
    CFriendPanel& friends = window.GetFriendPanel();
    friends.RefreshPage();
    const auto& friendMark = friends.Get<CGUIIconLabel>(Contact::GuildMark);
    Select(friends, 0);
    EXPECT_TRUE(friendMark.IsVisible());
    EXPECT_EQ(friendMark.GetIcon(), allyMark);
    Select(friends, 1);
    EXPECT_EQ(friendMark.GetIcon(), ownMark) << "the own name shows the own guild, not the entry's";

    PartyMemberRecord member = Member(0x50, "Ally");
    member.value = 6;
    SetParty({Member(kOwnId, "Me"), member}, kOwnId);
    auto& list = PartyList();
    list.SetSelectedRow(1);
    window.GetPartyPanel().SelectMember();
    const auto& partyMark = window.GetPartyPanel().Get<CGUIIconLabel>(Party::GuildMark);
    EXPECT_TRUE(partyMark.IsVisible());
    EXPECT_EQ(partyMark.GetIcon(), allyMark);
    // The guild table is shared beyond this fixture, so the guilds must not reach later tests.
    GetGuildTable().Clear();
}

TEST_F(CommunityWindow, AMemberWhoIsNotTheLeaderCannotCommand)
{
    CCommunityPartyPanel& party = window.GetPartyPanel();
    // Two toggles leave the caption at text 1983, so the 1982 below comes from the party that
    // another member leads.
    party.ToggleAllFlags();
    party.ToggleAllFlags();
    EXPECT_EQ(party.Get<CGUIButton>(Party::AllFlags).GetCaption(), TableText(1983));
    SetParty({Member(7, "Wren"), Member(kOwnId, "Me")}, 7);
    for (const int button : {Party::Kick, Party::Leader, Party::AllFlags})
        EXPECT_FALSE(party.Get<CGUIObject>(button).IsEnabled()) << button;
    EXPECT_EQ(party.Get<CGUIButton>(Party::AllFlags).GetCaption(), TableText(1982));

    // Kick and lead without a choice send nothing.
    const size_t before = Sent(Command::CharPartyCmd).size();
    party.OnControl(Party::Kick, {Party::Kick, ControlEventKind::Click, party.Get<CGUIObject>(Party::Kick)});
    // Compared with a count taken just before the click, so that requests from the toggles above
    // do not matter.
    EXPECT_EQ(Sent(Command::CharPartyCmd).size(), before);

    // Outside a party the frame disables every command.
    SetParty({}, 0);
    Frame();
    for (const int button : {Party::Kick, Party::Leader, Party::Leave, Party::PartyWindow, Party::AllFlags})
        EXPECT_FALSE(party.Get<CGUIObject>(button).IsEnabled()) << button;
}

TEST_F(CommunityWindow, ThePartyFinderListsAreBoundedAndWhisperToTheirOwnEntries)
{
    PartyFinderLists& lists = social.partyFinder;
    for (int i = 0; i < 30; ++i)
    {
        // Both lists get different names at the same index, so whispering from the wrong one would
        // show: entry 3 is Seek3 above and Party3 below.
        lists.upper.push_back({Format("Seek%d", i), static_cast<uint8_t>(10 + i), 2});
        lists.lower.push_back({Format("Party%d", i), static_cast<uint8_t>(20 + i), 4});
    }
    social.whisperReplyName = "Earlier";
    CPartyOptionPanel& finder = window.GetPartyOptionPanel();
    finder.FillUpperList();
    finder.FillLowerList();
    EXPECT_EQ(finder.Get<CGUIListView>(Finder::UpperList).GetRowCount(), 30);
    auto& lower = finder.Get<CGUIListView>(Finder::LowerList);
    // The lower list stops at 9 of the 30 entries, while the upper one takes them all. Entry 3 has
    // level 20 + 3 = 23.
    EXPECT_EQ(lower.GetRowCount(), 9);
    EXPECT_EQ(*lower.GetCellText(3, 1), "4");
    EXPECT_EQ(*lower.GetCellText(3, 2), "23");
    window.SelectTab(CCommunityDlg::kOptionTab);
    CaptureGUI("community-finder");

    lower.SetSelectedRow(3);
    finder.WhisperLower();
    EXPECT_EQ(chat.GetInputEdit().GetText(), "/s Party3 ");
    EXPECT_EQ(social.whisperTarget, "Party3");
    EXPECT_EQ(social.whisperReplyName, "Earlier");

    // A level of 0 ends a list.
    lists.upper[2].level = 0;
    // Only entries 0 and 1 stay, although the 27 behind the zero still have a level.
    finder.FillUpperList();
    EXPECT_EQ(finder.Get<CGUIListView>(Finder::UpperList).GetRowCount(), 2);
}

TEST_F(CommunityWindow, AnOptionClickedAgainTooSoonIsSetBack)
{
    CPartyOptionPanel& finder = window.GetPartyOptionPanel();
    auto& upper = finder.Get<CGUICheckBox>(Finder::UpperOption);
    upper.SetChecked(true);
    EXPECT_EQ(social.partyOptionCountdown, CPartyOptionPanel::kOptionInterval);
    social.Update(1000);
    upper.SetChecked(false);
    // A refused click puts the box back to checked, and doing so sends no second request.
    EXPECT_TRUE(upper.IsChecked());
    EXPECT_EQ(LastChat(), FormatTableText(223, 2.0));
    const std::vector<standin::Request> sent = Sent(Command::CharPartyCmd);
    ASSERT_EQ(sent.size(), 1u);
    CByteReader in = sent.front().Reader();
    // The fields come as in the other party commands: party id, target, own id, command. The
    // target's place holds 1 here.
    in.U32();
    EXPECT_EQ(in.U32(), 1u);
    in.U32();
    EXPECT_EQ(in.U16(), 11);

    // The server's confirmed state is shown without a request.
    finder.EnableButtons(false, true);
    // The countdown is still running, yet the box changes: the interval holds back clicks, not the
    // server's state.
    EXPECT_FALSE(upper.IsChecked());
    EXPECT_TRUE(finder.Get<CGUICheckBox>(Finder::LowerOption).IsChecked());
    EXPECT_EQ(Sent(Command::CharPartyCmd).size(), 1u);
}
/// Each page hides what lies behind the window, in its frames too, so that the world does not show through its
/// lists: drawn over white, the window looks as it does over the canvas.
TEST_F(CommunityWindow, NoPageShowsWhatLiesBehindTheWindow)
{
    for (int tab = CCommunityDlg::kPartyTab; tab <= CCommunityDlg::kOptionTab; ++tab)
    {
        window.SelectTab(tab);
        // Drawn twice with only the background changed, so a pixel that differs lets the
        // background through.
        const Image overCanvas = DrawGUI();
        const Image overWhite = DrawGUI(0xFFFFFFFF);
        // Points are counted from the page, which begins 36 pixels below the window's top: {5, 40}
        // is read at {5, 76} in the window.
        const auto at = [&](const Image& frame, int x, int y) {
            return frame.At(static_cast<uint32_t>(window.GetX() + x), static_cast<uint32_t>(window.GetY() + 36 + y));
        };
        // Left of the frames at the top, the middle and the foot of the page, and inside the upper frame.
        for (const POINT point : {POINT{5, 40}, POINT{5, 200}, POINT{5, 360}, POINT{10, 100}})
            EXPECT_TRUE(test::IsColor(at(overWhite, point.x, point.y), at(overCanvas, point.x, point.y)))
                << "tab " << tab << " at (" << point.x << ", " << point.y << ")";
    }
}
} // namespace
