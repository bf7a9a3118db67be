/*
 * Drives the guild window the way a player does and checks what it shows and sends. A typical test
 * fills the guild table or hands a panel its records, calls a panel method, answers the message
 * box it opens, lets the panel process the answer, and then compares the logged request byte by
 * byte. Controls of a page are found through the window at that page's base number: 100 for the
 * list, 200 for the safe, 300 for the members and 400 for the affiliates. The last tests draw the
 * window and look at single pixels.
 */
#include "client/engine/graphics/DataPaths.h"
#include "client/game/guild/OwnGuild.h"
#include "client/game/handlers/GuildHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gui/list/GUIListRow.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/GuildListPackets.h"
#include "client/ui/guild/GuildInfoDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "client/ui/guild/GuildMarkDlg.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildPanel3.h"
#include "client/ui/guild/GuildPanel4.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "tests/client/ui/guild/GuildTest.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/TempFolder.h"

#include <optional>

namespace
{
using GuildWindow = test::GuildTest;

/// The sort kind, page and number of heads of each request 141.
struct Page
{
    int sort;
    int page;
    int heads;
    bool operator==(const Page&) const = default;
};

std::vector<Page> Pages(const test::CGuildRequests& requests)
{
    std::vector<Page> pages;
    // The first four bytes of the body are the player's id, so the sort kind, the page and the
    // number of heads stand at 4, 5 and 6.
    for (const auto& sent : requests.Of(141))
        pages.push_back({sent.body[4], sent.body[5], sent.body[6]});
    return pages;
}

TEST_F(GuildWindow, FoundingNeedsAMillionGoldAWellFormedNameAndAConfirmation)
{
    // One gold short of the price, so the refusal comes before any name is asked for.
    game.status.character.gold = 999999;
    window->BeginCreateGuild();
    EXPECT_EQ(BoxText(), Squeezed(TableText(1116)));
    RemoveBoxes();

    game.status.character.gold = 1000000;
    window->BeginCreateGuild();
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->textOut, nullptr);
    *box->textOut = "Oakheart";
    // Answering only records the choice; UpdateCreateGuild acts on it. Founding therefore takes
    // two rounds, one for the name and one for the confirmation, and nothing is sent between them.
    Answer(kAnswerAccepted);
    window->UpdateCreateGuild();
    EXPECT_EQ(BoxText(), Squeezed(Format(TableText(1114), "Oakheart")));
    EXPECT_TRUE(requests.sent.empty());
    Answer(kAnswerAccepted);
    window->UpdateCreateGuild();
    // After the player's id and five zero bytes comes the name in an 11-byte field: eight letters
    // and three zeros.
    EXPECT_EQ(test::ToHex(requests.Only(136)), test::ToHex(test::Hex("42000000 00*5 'Oakheart' 00*3")));

    // This is guild 7 with the pending bit set. The gold is still a full million, so the refusal
    // can only come from the guild id.
    game.status.character.profile.guildId = 0x80000007;
    window->BeginCreateGuild();
    EXPECT_EQ(BoxText(), Squeezed(TableText(1118))) << "an applicant founds no guild";
}

TEST_F(GuildWindow, GuildNamesAreCheckedBeforeTheConfirmation)
{
    const struct
    {
        const char* name;
        // Holds the number of the refusal's text, or nothing when the name is accepted. Ten
        // letters pass because the 11-byte name field then still has room for its terminator.
        // Names of blanks alone are treated like an empty one, with 1989, while a space, a dot or
        // a tilde within a name gives 1113.
        std::optional<int> refusal;
    } kCases[] = {
        {"TenLetters", std::nullopt}, {"ElevenChars", 1113}, {"   ", 1989},  {"", 1989}, {" \t\r\n", 1989},
        {"two words", 1113},          {"oak.tree", 1113},    {"oak~", 1113},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CGuildDlg::CheckGuildName(c.name), c.refusal) << '"' << c.name << '"';
}

TEST_F(GuildWindow, EveryOrderPagesByTenAndMissingGuildsGoOutInBatches)
{
    // Fame grows with the identifier, so the order by fame is the reverse of the order in which
    // the guilds are added. The first three also get a relation, which gives the orders by
    // relation something to select.
    for (uint32_t id = 1; id <= 15; ++id)
    {
        FullGuildRecord guild = Guild(id, Format("G%02d", id), 100 * id);
        if (id <= 3)
            guild.relations.ours = 1;
        table.AddOrUpdateGuild(guild);
    }
    CGuildListPanel& list = window->GetListPanel();
    for (int order = 0; order < 4; ++order)
    {
        requests.sent.clear();
        list.SetSortIndex(order);
        list.RequestPage();
        list.NextPage();
        list.PrevPage();
        // Order 2 lists just the three related guilds. They fill a single page, so NextPage and
        // PrevPage send nothing and one request remains. Orders 0 and 1 list all 15, as 10, 5 and
        // 10 again. Order 3 comes to 12, the 15 without those three, so its second page asks for
        // 2.
        const int first = order == 2 ? 3 : 10;
        const std::vector<Page> expected =
            order == 2 ? std::vector<Page>{{2, 0, 3}}
                       : std::vector<Page>{{order, 0, first}, {order, 1, order == 3 ? 2 : 5}, {order, 0, 10}};
        EXPECT_EQ(Pages(requests), expected) << "order " << order;
    }
    list.SetSortIndex(0);
    list.RequestPage();
    EXPECT_EQ(list.GetDisplayList().front(), 15u) << "by fame, the best first";

    requests.sent.clear();
    std::set<uint32_t> unknown;
    // None of these 15 identifiers is in the table. One request holds ten heads at most, so they
    // go out as ten and five, with sort kind 5 and a rising page number.
    for (uint32_t id = 100; id < 115; ++id)
        unknown.insert(id);
    EXPECT_TRUE(list.RequestMissingGuilds(unknown));
    EXPECT_EQ(Pages(requests), (std::vector<Page>{{5, 0, 10}, {5, 1, 5}}));
}

TEST_F(GuildWindow, TheListStaysOnItsPageThroughARefreshAndABatchOfGuildsAskedForByIdentifier)
{
    // With 25 guilds the second page is a full one, rows 10 to 19, so a jump to another page would
    // change the numbers checked below.
    for (uint32_t id = 1; id <= 25; ++id)
        table.AddOrUpdateGuild(Guild(id, Format("G%02d", id), 100 * id));
    CGuildListPanel& list = window->GetListPanel();
    list.SetSortIndex(0);
    list.RequestPage();
    list.NextPage();
    requests.sent.clear();
    // Selecting the tab that is already open has to be harmless: each call repeats the request for
    // page 1 and neither goes back to page 0 nor moves on.
    window->SelectTab(0);
    window->SelectTab(0);
    EXPECT_EQ(Pages(requests), (std::vector<Page>{{0, 1, 10}, {0, 1, 10}})) << "the tab asks for the page shown";

    // Guilds that other packets named join the table, but neither turn the page nor join the own guild's view.
    const FullGuildRecord strangers[] = {Guild(40, "Strangers"), Guild(41, "Wanderers")};
    list.OnGuildList(kGuildSortById, 0, {}, strangers);
    EXPECT_EQ(list.GetFirstRow(), 10);
    // The 25 guilds and the two strangers make 27, while the first row stays at 10.
    EXPECT_EQ(list.GetDisplayList().size(), 27u);
    // Set only now, because the first half of the test needs the list of all guilds and this half
    // the view of guild 12 alone.
    game.status.character.profile.guildId = 12;
    list.ShowOwnGuild();
    list.OnGuildList(kGuildSortById, 0, {}, strangers);
    EXPECT_EQ(list.GetDisplayList(), std::vector<uint32_t>{12});
}

TEST_F(GuildWindow, TheOwnGuildsRowIsTheOneMarkedOnItsPage)
{
    for (uint32_t id = 1; id <= 15; ++id)
        table.AddOrUpdateGuild(Guild(id, Format("G%02d", id), 100 * id, 2));
    game.status.character.profile.guildId = 12;
    window->Show(true);
    CGuildListPanel& list = window->GetListPanel();
    // Showing the window to a guild member opens the view of the own guild alone, so the order by
    // fame has to be chosen before there are rows to compare.
    list.SetSortIndex(0);
    list.RequestPage();
    list.RefreshRows();
    // By fame the own guild is the fourth row.
    const auto& rows = window->Get<CGUIListView>(100 + CGuildListPanel::List);
    // Guilds 15, 14, 13 and 12 come first by fame, so guild 12 stands at index 3. Its row has a
    // colour of its own, while the others take the colour of their nation.
    EXPECT_EQ(rows.GetSelectedRow(), 3);
    EXPECT_EQ(rows.GetListRow(3)->GetCellColor(1), 0xFFFFFFC0u);
    EXPECT_EQ(rows.GetListRow(0)->GetCellColor(1), GuildNationColour(2));
}

TEST_F(GuildWindow, ShowingTheWindowShowsTheOwnGuildAloneAndAsksForItsWholeRecord)
{
    game.status.character.profile.guildId = 12;
    FullGuildRecord own = Guild(12, "Oakheart", 50, 2);
    table.AddOrUpdateGuild(own);
    window->Show(true);
    // Sort kind 4 is the view of the own guild: one page with one head.
    EXPECT_EQ(Pages(requests), (std::vector<Page>{{4, 0, 1}}));
    EXPECT_EQ(window->GetListPanel().GetDisplayList(), std::vector<uint32_t>{12});
    EXPECT_EQ(window->GetListPanel().GetSortIndex(), 4);
    CaptureGUI("guild_window_own_guild");
}

TEST_F(GuildWindow, RefusedTabsLeaveTheEarlierPageOnScreen)
{
    window->Show(true);
    game.status.character.profile.guildId = 0x80000007;
    // The tab control is moved first, as a click would do, so the test covers the case where the
    // control already stands on a tab that SelectTab then refuses.
    window->Get<CGUITabControl>(CGuildDlg::Control::Tabs).Select(2);
    window->SelectTab(2);
    EXPECT_EQ(BoxText(), Squeezed(TableText(1112)));
    EXPECT_TRUE(window->GetListPanel().IsVisible());
    EXPECT_FALSE(window->GetMemberPanel().IsVisible());
    RemoveBoxes();
    window->SelectTab(1);
    EXPECT_EQ(BoxText(), Squeezed(TableText(4060)));

    // The same guild without the pending bit: the tab that was refused above now opens, and the
    // list page gives way to it.
    game.status.character.profile.guildId = 7;
    window->SelectTab(2);
    EXPECT_TRUE(window->GetMemberPanel().IsVisible());
    EXPECT_FALSE(window->GetListPanel().IsVisible());
}

TEST_F(GuildWindow, TheMemberMenusFollowTheRanks)
{
    using Items = std::array<bool, CGuildMemberPanel::kMemberItems>;
    // Here member is the rank of the chosen row and own that of the player, with 1 the highest.
    // The last item is on for everyone but oneself. The fifth needs an own rank within expelRight
    // and above the member's: rank 2 against rank 3 is refused with expelRight 1 and allowed with
    // 2, while rank 3 against rank 3 stays refused even with 3. The fourth is on only for a rank 2
    // choosing himself.
    const struct
    {
        int member;
        int own;
        bool self;
        uint8_t expelRight;
        Items items;
    } kCases[] = {
        {1, 1, true, 1, {false, false, false, false, false, false}},
        {2, 1, false, 1, {true, false, true, false, true, true}},
        {3, 1, false, 1, {true, true, false, false, true, true}},
        {5, 1, false, 1, {false, false, false, false, true, true}},
        {2, 2, true, 1, {false, false, false, true, false, false}},
        {3, 2, false, 1, {false, false, false, false, false, true}},
        {3, 2, false, 2, {false, false, false, false, true, true}},
        {2, 2, false, 3, {false, false, false, false, false, true}},
        {3, 3, false, 3, {false, false, false, false, false, true}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CGuildMemberPanel::EnableMemberMenu(c.member, c.own, c.self, c.expelRight), c.items)
            << c.member << " by " << c.own;
}

TEST_F(GuildWindow, TheMasterMakesAMemberMasterAndWhispersToAnother)
{
    game.status.character.profile.guildId = 77;
    GetOwnGuildStanding().rank = GuildRank::kMaster;
    const GuildMemberRecord members[] = {{.id = 0x42, .name = "Me", .rank = 1},
                                         {.id = 9, .name = "Brannoc", .rank = 3}};
    CGuildMemberPanel& panel = window->GetMemberPanel();
    auto& rows = window->Get<CGUIListView>(300 + CGuildMemberPanel::List);
    const auto& menu = window->Get<CGUIObject>(300 + CGuildMemberPanel::MemberMenu);
    panel.SetList(0, 0, 2, members);
    // The row in the list view and the panel's chosen member are set separately, and both matter:
    // the end of this test shows that a chosen member alone opens no menu.
    rows.SetSelectedRow(1);
    panel.SelectMember(1);
    panel.OpenMenu(100, 100);
    EXPECT_TRUE(menu.IsVisible());
    // The same items as in the case above of a rank 3 member and a rank 1 player.
    EXPECT_EQ(panel.GetMemberItems(), (std::array<bool, 6>{true, true, false, false, true, true}));
    panel.OnMemberMenu(CGuildMemberPanel::MakeMaster);
    EXPECT_EQ(BoxText(), Squeezed(Format(TableText(1708), "Brannoc")));
    // A new page arrives while the question is open; the answer still names the member asked about.
    panel.SetList(0, 1, 12, std::span(members, 1));
    Answer(kAnswerAccepted);
    panel.Update();
    // The body names guild 77, member 9 and the value 1, leaves both name fields empty, 11 and 16
    // bytes, and ends with command 6.
    EXPECT_EQ(test::ToHex(requests.Only(137)), test::ToHex(test::Hex("4D000000 09000000 01000000 00*27 0600")));

    // The page that arrived above held one member only, so the full list is needed again before
    // row 1 can be chosen.
    panel.SetList(0, 0, 2, members);
    rows.SetSelectedRow(1);
    panel.SelectMember(1);
    panel.OpenMenu(100, 100);
    panel.OnMemberMenu(CGuildMemberPanel::Whisper);
    // The trailing space leaves the edit ready for the message itself.
    EXPECT_EQ(chat.GetInputEdit().GetText(), "/s Brannoc ");

    // A right click beside the rows opens nothing, though a member was chosen before.
    rows.SetSelectedRow(-1);
    panel.OpenMenu(100, 100);
    EXPECT_FALSE(menu.IsVisible());
}

TEST_F(GuildWindow, OnlyTheMasterEditsTheRightsAndSavingSendsWhatTheBoxesSay)
{
    CGuildInfoDlg& rights = window->GetInfoDlg();
    GuildRights stored{};
    stored.fill(1);
    // A right holds the lowest rank that has it. Right 0 has box 0 for rank 3 and box 1 for rank
    // 2, so the value 2 checks box 1 and leaves box 0 clear.
    stored[0] = 2;
    rights.SetGuildInfo(stored, GuildRank::kMember);
    rights.Show(true);
    EXPECT_FALSE(rights.Get<CGUIButton>(CGuildInfoDlg::kSave).IsEnabled());
    EXPECT_FALSE(rights.Get<CGUICheckBox>(1).IsEnabled());
    EXPECT_TRUE(rights.Get<CGUICheckBox>(1).IsChecked());
    EXPECT_FALSE(rights.Get<CGUICheckBox>(0).IsChecked());

    rights.SetGuildInfo(stored, GuildRank::kMaster);
    EXPECT_TRUE(rights.Get<CGUIButton>(CGuildInfoDlg::kSave).IsEnabled());
    // Boxes 2 and 3 are the pair of right 1. Checking the one for rank 3 makes Update check the
    // one for rank 2 again, and the right goes out as 03. Box 19 stands alone for right 6, which
    // goes from 1 to 2.
    rights.Get<CGUICheckBox>(2).SetChecked(true);
    rights.Get<CGUICheckBox>(3).SetChecked(false);
    rights.Get<CGUICheckBox>(19).SetChecked(true);
    bool handled = false;
    bool over = false;
    rights.Update(handled, over);
    EXPECT_TRUE(rights.Get<CGUICheckBox>(3).IsChecked()) << "a right of rank 3 is one of rank 2 as well";
    rights.Save();
    // Nine rights follow the player's id, and 41 zero bytes fill the rest of the body.
    EXPECT_EQ(test::ToHex(requests.Only(143)), test::ToHex(test::Hex("42000000 02 03 01 01 01 01 02 01 01 00*41")));
    EXPECT_FALSE(rights.IsVisible());

    // Right 6 belongs to box 19 and right 7 to box 20. Such a box is checked by the value 2, so
    // the 3 leaves box 19 clear.
    GuildRights third{};
    third[6] = 3;
    third[7] = 2;
    rights.SetGuildInfo(third, 0);
    EXPECT_FALSE(rights.Get<CGUICheckBox>(19).IsChecked()) << "3 is no value of a single box";
    EXPECT_TRUE(rights.Get<CGUICheckBox>(20).IsChecked());
}

TEST_F(GuildWindow, TheSafeSendsItsThreeKindsAndRefusesWhatNoOneHas)
{
    game.status.character.profile.guildId = 77;
    game.status.character.gold = 500;
    CGuildPanel3& safe = window->GetSafePanel();
    safe.SetSafeGold(2000);
    // Each limit is tried at its exact value and one above. A deposit is measured against the
    // player's 500 gold, a withdrawal or a pay-out against the 2000 in the safe. A null request
    // means that nothing may go out, and a refusal of 0 means that no box may appear, so an amount
    // of zero is dropped without a word.
    const struct
    {
        CGuildPanel3::Control button;
        uint32_t amount;
        const char* sent;
        int refusal;
    } kCases[] = {
        {CGuildPanel3::Deposit, 500, "42000000 F4010000 01", 0},
        {CGuildPanel3::Deposit, 501, nullptr, 1184},
        {CGuildPanel3::Withdraw, 2000, "42000000 D0070000 00", 0},
        {CGuildPanel3::Withdraw, 2001, nullptr, 1183},
        {CGuildPanel3::PayOut, 2000, "42000000 D0070000 02", 0},
        {CGuildPanel3::PayOut, 2001, nullptr, 1185},
        {CGuildPanel3::PayOut, 0, nullptr, 0},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.amount);
        requests.sent.clear();
        // A case that sends leaves the flag at 1, and AskNumber would then open no box for the
        // next case.
        game.requests.guildSafe = 0;
        safe.AskNumber(c.button);
        CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
        ASSERT_NE(box, nullptr);
        *box->numberOut = c.amount;
        Answer(kAnswerAccepted);
        // The answer takes effect only here: the amount is checked, then either the request goes
        // out and the flag is set, or the refusal is shown.
        safe.ProcessAnswers();
        EXPECT_FALSE(safe.IsBoxOpen());
        if (c.sent)
            EXPECT_EQ(test::ToHex(requests.Only(146)), test::ToHex(test::Hex(c.sent)));
        else
            EXPECT_TRUE(requests.sent.empty());
        EXPECT_EQ(game.requests.guildSafe, c.sent ? 1 : 0);
        EXPECT_EQ(BoxText(), c.refusal ? Squeezed(TableText(c.refusal)) : "");
        RemoveBoxes();
    }

    // While a request is pending no box opens; a request that cannot go out leaves nothing pending.
    game.requests.guildSafe = 1;
    safe.AskNumber(CGuildPanel3::Deposit);
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 0u);
    game.requests.guildSafe = 0;
    // The log now refuses what it is given. If the flag were set all the same, no reply would ever
    // come to clear it and the safe would stay blocked.
    requests.accepts = false;
    safe.AskNumber(CGuildPanel3::Deposit);
    *CMessageBoxMgr::GetInstance().GetFront()->numberOut = 10;
    Answer(kAnswerAccepted);
    safe.ProcessAnswers();
    EXPECT_EQ(game.requests.guildSafe, 0);
}

TEST_F(GuildWindow, TheLevelRisesFromTheOwnGuildsRecordWithEnoughFameAndGold)
{
    game.status.character.profile.guildId = 77;
    // One fame short of the 1000 needed for the first level.
    FullGuildRecord own = Guild(77, "Lanterns", 999);
    table.AddOrUpdateGuild(own);
    FullGuildRecord other = Guild(78, "Ravens", 90000);
    other.head.level = 3;
    table.AddOrUpdateGuild(other);
    CGuildPanel3& safe = window->GetSafePanel();
    // The list hands the selected guild's values to the safe; they must not decide the own guild's level.
    safe.SetGuildValues(20, 3, 90000);
    // The gold is exactly enough here, so the refusal that follows is due to the fame alone.
    safe.SetSafeGold(5000000);
    safe.AskLevelUp();
    EXPECT_EQ(BoxText(), Squeezed(Format(TableText(1085), "1")));
    RemoveBoxes();

    own.head.fame = 1000;
    table.AddOrUpdateGuild(own);
    // Now the fame suffices and the safe is one gold short, which brings the other refusal.
    safe.SetSafeGold(4999999);
    safe.AskLevelUp();
    EXPECT_EQ(BoxText(), Squeezed(Format(TableText(1086), "1")));
    RemoveBoxes();

    safe.SetSafeGold(5000000);
    safe.AskLevelUp();
    // Both conditions are met at their exact limits, so the question appears. The 20 in it is the
    // member limit that a guild of level 1 shows on the safe page.
    EXPECT_EQ(BoxText(), Squeezed(Format(TableText(1087), "10", "20", "1,000", "5,000,000")));
    Answer(kAnswerAccepted);
    safe.ProcessAnswers();
    EXPECT_EQ(test::ToHex(requests.Only(139)), test::ToHex(test::Hex("42000000 01 00000000")));

    // At level 4 no question is put, only a notice.
    own.head.level = 4;
    table.AddOrUpdateGuild(own);
    safe.AskLevelUp();
    EXPECT_EQ(BoxText(), Squeezed(TableText(1094)));
}

/// A 24-bit bitmap file of that size, written field by field, its pixels from `paint` (x, y as stored).
Bytes Bitmap(int32_t width, int32_t height, uint16_t depth = 24)
{
    // Bitmap lines are padded to a multiple of four bytes: 18 pixels take 54 bytes and are stored
    // as 56, 19 take 57 and are stored as 60.
    const size_t line = (static_cast<size_t>(std::abs(width)) * 3 + 3) / 4 * 4;
    // The height may be negative, which in a bitmap means that the lines run from the top down, so
    // the size is taken from its absolute value.
    const size_t size = line * static_cast<size_t>(std::abs(height));
    // The headers take 54 bytes, 14 for the file and 40 for the picture, which is where 36000000
    // and 28000000 come from. The file size is written in two bytes and the width in one, enough
    // for small pictures only. The depth changes just its header field; the lines are laid out for
    // 24 bits whatever it says.
    std::string hex =
        "'BM' " + test::ToHex(Bytes{static_cast<uint8_t>(54 + size), static_cast<uint8_t>((54 + size) >> 8), 0, 0}) +
        " 00000000 36000000 28000000 " + test::ToHex(Bytes{static_cast<uint8_t>(width), 0, 0, 0}) + " " +
        test::ToHex(Bytes{static_cast<uint8_t>(height), static_cast<uint8_t>(height >> 8),
                          static_cast<uint8_t>(height >> 16), static_cast<uint8_t>(height >> 24)}) +
        " 0100 " + test::ToHex(Bytes{static_cast<uint8_t>(depth), 0}) + " 00*24";
    Bytes file = test::Hex(hex);
    // The added bytes are zero, so the picture starts out black and a caller colours it by writing
    // into the returned bytes.
    file.resize(54 + size);
    return file;
}

TEST_F(GuildWindow, AMarkBitmapPreviewsUprightGoesOutAndShowsInTheList)
{
    test::CTempFolder folder;
    // The data paths are shared with the rest of the program, so the old ones are kept and put
    // back at the end of the test.
    const DataPaths saved = GetDataPaths();
    GetDataPaths().RootPath = folder.Path() + "\\";
    CreateFolders(folder.Path("GuildBMP"));
    Bytes mark = Bitmap(18, 12);
    // The last stored line is the top of the picture: red at its left, blue at the right end of the first line.
    const size_t top = 54 + 11 * 56;
    mark[top + 2] = 0xFF;
    mark[54 + 17 * 3] = 0xFF;
    WriteWholeFile(folder.Path("GuildBMP\\Flame.BMP"), mark);
    WriteWholeFile(folder.Path("GuildBMP\\Wide.BMP"), Bitmap(19, 12));

    game.status.character.profile.guildId = 77;
    table.AddOrUpdateGuild(Guild(77, "Lanterns", 10, 1));
    window->Show(true);
    CGuildMarkDlg& marks = window->GetMarkDlg();
    marks.SetGuildId(77);
    marks.Show(true);
    // The wrong-sized bitmap's notice gives way to the one that names it.
    EXPECT_EQ(BoxText(), Squeezed(Format(TableText(1131), "Wide.BMP")));
    // The folder holds two bitmaps, but the one that is 19 pixels wide is not kept.
    ASSERT_EQ(marks.GetEntryCount(), 1u);
    const GuildMarkImage& loaded = marks.GetEntryMark(0);
    // Pixels are kept from the top down in 16 bits, five for red, six for green and five for blue.
    // Full red is 0xF800 at index 0, and full blue is 0x001F at the last index, 11 * 18 + 17 =
    // 215.
    EXPECT_EQ(loaded.pixels[0], 0xF800);
    EXPECT_EQ(loaded.pixels[11 * 18 + 17], 0x001F);
    EXPECT_NE(marks.GetPreview(), nullptr);
    CaptureGUI("guild_mark_window");
    RemoveBoxes();

    requests.sent.clear();
    marks.SendMark();
    const Bytes sent = requests.Only(138);
    // The body is 445 bytes: two ids of four bytes, 433 for the mark and four more. The mark is
    // one leading byte and 18 * 12 pixels of two bytes.
    ASSERT_EQ(12 + sent.size(), 457u);
    EXPECT_EQ(test::ToHex(Bytes(sent.begin(), sent.begin() + 11)), test::ToHex(test::Hex("42000000 4D000000 FF 00F8")));
    EXPECT_FALSE(marks.IsVisible());

    CGameEventHandler link;
    Bytes reply = test::Hex("42000000 4D000000");
    // The reply returns the same 433 bytes, taken from behind the two ids, so that the mark which
    // comes back is the one that was sent.
    reply.insert(reply.end(), sent.begin() + 8, sent.begin() + 8 + 433);
    // Low byte first this is 0x05F5E100, the 100,000,000 that the safe has to show.
    const Bytes gold = test::Hex("00E1F505");
    reply.insert(reply.end(), gold.begin(), gold.end());
    EXPECT_TRUE(ParseCharGuildMark(link, Packet(138, test::ToHex(reply))));
    EXPECT_EQ(window->GetSafePanel().GetSafeGold(), 100000000u);
    // The own guild's record comes back with the mark, and the list shows it.
    Bytes page = test::Hex("00000000 04 00 00 01 4D000000 00 01 0100 0A000000 00 01 'Lanterns' 00*3 'Me' 00*14");
    page.insert(page.end(), sent.begin() + 8, sent.begin() + 8 + 433);
    page.push_back(0);
    page.push_back(0);
    EXPECT_TRUE(ParseCharGuildListById(link, Packet(141, test::ToHex(page))));
    const auto& icon = window->Get<CGUIIconLabel>(100 + CGuildListPanel::FirstMark);
    EXPECT_TRUE(icon.IsVisible());
    // Pointers are compared here: the icon shows the very image that the table keeps for guild 77.
    EXPECT_EQ(icon.GetIcon(), table.GetGuildMark(77));
    CaptureGUI("guild_list_with_mark");
    GetDataPaths() = saved;
}
} // namespace

namespace
{
TEST_F(GuildWindow, TheSafeShowsTheOwnGuildWhateverGuildTheListChose)
{
    game.status.character.profile.guildId = 77;
    FullGuildRecord own = Guild(77, "Lanterns", 10);
    own.head.level = 1;
    own.head.memberCount = 12;
    own.mark.present = true;
    table.AddOrUpdateGuild(own);
    FullGuildRecord other = Guild(78, "Ravens", 20);
    other.head.memberCount = 5;
    other.mark.present = true;
    table.AddOrUpdateGuild(other);
    window->Show(true);
    CGuildListPanel& list = window->GetListPanel();
    // The window opens on the own guild alone; one step on leads to the order by fame, where the
    // richer Ravens come first.
    list.StepSort(1);
    ASSERT_EQ(list.GetDisplayList().front(), 78u) << "by fame";
    // Choosing the other guild is the trap: its 5 members and its mark must not reach the safe
    // page.
    list.SelectGuild(0);

    window->SelectTab(1);
    window->GetSafePanel().Update();
    // The 12 comes from the own guild's record and the 20 is the limit at its level 1.
    EXPECT_EQ(window->Get<CGUILabel>(200 + CGuildPanel3::MemberCount).GetText(), "12/20");
    EXPECT_EQ(window->Get<CGUIIconLabel>(200 + CGuildPanel3::MarkIcon).GetIcon(), table.GetGuildMark(77));
}

TEST_F(GuildWindow, OnlyTheMasterBuysAMarkAndPrivilegedAccountsNeedTheGoldFirst)
{
    CGuildPanel3& safe = window->GetSafePanel();
    GetOwnGuildStanding().rank = GuildRank::kSecond;
    safe.Update();
    EXPECT_FALSE(window->Find(200 + CGuildPanel3::Mark)->IsEnabled());
    EXPECT_FALSE(window->Find(200 + CGuildPanel3::LevelUp)->IsEnabled());
    GetOwnGuildStanding().rank = GuildRank::kMaster;
    // The buttons follow the rank only when the page updates, so each change of rank needs another
    // Update before they are checked.
    safe.Update();
    EXPECT_TRUE(window->Find(200 + CGuildPanel3::Mark)->IsEnabled());

    // One gold short for both calls, so the user level alone makes the difference between the two
    // texts.
    safe.SetSafeGold(4999999);
    network.account.userLevel = 2;
    safe.AskMark();
    EXPECT_EQ(BoxText(), Squeezed(TableText(1082)));
    network.account.userLevel = 1;
    safe.AskMark();
    EXPECT_EQ(BoxText(), Squeezed(TableText(1083))) << "whatever the safe holds";
}

TEST_F(GuildWindow, ApplicantsListAloneAndPagesWrapAroundBothWays)
{
    CGuildMemberPanel& panel = window->GetMemberPanel();
    // The first member carries a zone and a class beyond the tables, for the checks at the end;
    // the second has rank 5, which makes her the only applicant.
    const GuildMemberRecord members[] = {{.id = 1, .name = "Corra", .zone = 19, .rank = 3, .classId = 25},
                                         {.id = 2, .name = "Mirelle", .rank = 5}};
    panel.SetList(CGuildMemberPanel::kApplicantSort, 0, 25, members);
    EXPECT_EQ(panel.GetDisplayList(), std::vector<CreatureId>{2});
    EXPECT_EQ(panel.GetMemberRank(1), 3) << "kept, though not listed";
    const auto& rows = window->Get<CGUIListView>(300 + CGuildMemberPanel::List);
    ASSERT_EQ(rows.GetRowCount(), 1);
    // The number counts the rows shown, not the records received: the applicant came second but is
    // row 1.
    EXPECT_EQ(*rows.GetCellText(0, 0), "1");
    EXPECT_EQ(*rows.GetCellText(0, 2), TableText(1152));

    // 25 members: the last row index is 24, so the pages are 0, 1 and 2.
    panel.TurnPage(2);
    // The panel shows 12 members to a page, so the pages start at rows 0, 12 and 24. An argument
    // of 2 turns back and 1 turns on.
    EXPECT_EQ(panel.GetFirstRow(), 24) << "back from the first page to the last";
    panel.SetList(0, 2, 25, members);
    panel.TurnPage(1);
    EXPECT_EQ(panel.GetFirstRow(), 0) << "on from the last page to the first";

    // A zone or a class beyond the tables shows blank.
    panel.SetList(0, 0, 2, members);
    panel.SelectMember(0);
    EXPECT_EQ(window->Get<CGUILabel>(300 + CGuildMemberPanel::Zone).GetText(), "");
    EXPECT_EQ(*rows.GetCellText(0, 4), "");
    // Rank 6 lies beyond the applicant's 5 and gets an empty title.
    EXPECT_EQ(GuildRankTitle(6), "");
}

TEST_F(GuildWindow, AffiliatesOfAnUnknownCategoryShowTheFirstAndPendingOnesAreGrey)
{
    CGuildPanel4& panel = window->GetAffiliatePanel();
    const GuildMemberRecord entries[] = {{.id = 1, .name = "Nessa", .figures = {300, 0}, .level = 20},
                                         {.id = 2, .name = "Perrin", .state = 2, .level = 9}};
    // Category 99 does not exist and falls back to index 0. Page 1 starts at row 10, so a page has
    // ten rows, and of the 12 entries two are left for it.
    panel.SetList(99, 1, 12, entries);
    EXPECT_EQ(panel.GetCategoryIndex(), 0);
    EXPECT_EQ(panel.GetFirstRow(), 10);
    const auto& rows = window->Get<CGUIListView>(400 + CGuildPanel4::List);
    ASSERT_EQ(rows.GetRowCount(), 2);
    EXPECT_EQ(*rows.GetCellText(0, 3), "300");
    EXPECT_EQ(rows.GetListRow(0)->GetCellColor(1), 0xFFFFFFFFu);
    // A state of 2 is what turns the second row grey; the first entry leaves its state unset and
    // stays white.
    EXPECT_EQ(rows.GetListRow(1)->GetCellColor(1), 0xFF808080u);
    EXPECT_EQ(panel.GetEntryLevel(2), 9);
    // An identifier without an entry gets level 1 and class 0, so callers need no check of their
    // own.
    EXPECT_EQ(panel.GetEntryLevel(7), 1) << "one the panel does not keep";
    EXPECT_EQ(panel.GetEntryClass(7), 0);

    requests.sent.clear();
    panel.RequestList();
    EXPECT_EQ(test::ToHex(requests.Only(144)), test::ToHex(test::Hex("42000000 01 04 01 0000")));
}
} // namespace

namespace
{
/// Each page hides what lies behind the window, in its frames too, so that the world does not show through its lists:
/// drawn over white, the window looks as it does over the canvas.
TEST_F(GuildWindow, NoPageShowsWhatLiesBehindTheWindow)
{
    // The player has to be a full member, without the pending bit, or the tabs would be refused
    // and their pages never drawn.
    game.status.character.profile.guildId = 77;
    table.AddOrUpdateGuild(Guild(77, "Lanterns", 10));
    window->Show(true);
    // The order is that of the tab numbers, since the loop uses one index for both.
    const CGuildPage* pages[] = {&window->GetListPanel(), &window->GetSafePanel(), &window->GetMemberPanel(),
                                 &window->GetAffiliatePanel()};
    for (int tab = 0; tab < 4; ++tab)
    {
        window->Get<CGUITabControl>(CGuildDlg::Control::Tabs).Select(tab);
        window->SelectTab(tab);
        ASSERT_TRUE(pages[tab]->IsVisible()) << "tab " << tab;
        // The same page is drawn over two backgrounds. Where a pixel differs between them, the
        // background has come through.
        const Image overCanvas = DrawGUI();
        const Image overWhite = DrawGUI(0xFFFFFFFF);
        // Points are counted from the page's corner, which lies 36 pixels below the top of the
        // window.
        const auto at = [&](const Image& frame, int x, int y) {
            return frame.At(static_cast<uint32_t>(window->GetX() + x), static_cast<uint32_t>(window->GetY() + 36 + y));
        };
        // Near the left edge at the top, the middle and the foot of the page, and inside the first frame.
        for (const POINT point : {POINT{3, 40}, POINT{3, 200}, POINT{3, 330}, POINT{20, 12}})
            EXPECT_TRUE(test::IsColor(at(overWhite, point.x, point.y), at(overCanvas, point.x, point.y)))
                << "tab " << tab << " at (" << point.x << ", " << point.y << ")";
    }
}
// The list's column headings stand over the list's box: none of their letters lies right of its frame.
TEST_F(GuildWindow, TheListsHeadingsEndWithinItsBox)
{
    window->Show(true);
    const BodyMark& list = CGuildListPanel::Marks()[0];
    const Image frame = DrawGUI();
    const int right = list.at.x + list.size.width;
    constexpr int kHeadingTop = 28;
    int letterPixels = 0;
    // The area searched runs from the headings' top to the top of the list's box, and from just
    // right of the box to four pixels short of the window's edge.
    for (int y = kHeadingTop; y < list.at.y; ++y)
        for (int x = right + 1; x < CGuildDlg::kWidth - 4; ++x)
        {
            const uint32_t pixel =
                frame.At(static_cast<uint32_t>(window->GetX() + x), static_cast<uint32_t>(window->GetY() + 36 + y));
            const auto channel = [&](int shift) { return (pixel >> shift) & 0xFF; };
            // A pixel counts as part of a letter when red, green and blue are all above 160: white
            // counts, while 0xFF8AFF00 does not, its red being 138 and its blue 0.
            if (channel(16) > 160 && channel(8) > 160 && channel(0) > 160)
                ++letterPixels;
        }
    EXPECT_EQ(letterPixels, 0);
}
} // namespace
