/*
 * Plays server replies to the guild handlers and checks the state they leave behind. Each test
 * sets up the player, the guild table or a panel, writes a reply body in hex notation, wraps it
 * with Packet and hands it to the matching Parse function. The results are then read back from the
 * player's profile and gold, the guild table, the log of sent requests, the last chat line, the
 * front message box and the window's panels. The fixture supplies that state, so the order of
 * calls matters only within a test.
 */
#include "client/game/guild/OwnGuild.h"
#include "client/game/handlers/GuildHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/gui/list/GUIListRow.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/guild/GuildHostilityDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildPanel3.h"
#include "common/base/Format.h"
#include "tests/client/ui/guild/GuildTest.h"

namespace
{
using Replies = test::GuildTest;

constexpr uint8_t kGuildCmd = 137;
constexpr uint8_t kGuildList = 140;
constexpr uint8_t kHostility = 213;

/// A 32-bit value in the notation of test::Hex().
std::string Le32(uint32_t value)
{
    // The least significant byte comes first and each cast keeps eight bits, so 77, which is 0x4D,
    // becomes 4D000000 and 0x80000007 becomes 07000080.
    return test::ToHex(Bytes{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
}

/// Reply 137 in guild 77, "Lanterns", about a subject whom the client knows by no record but the player's.
std::string Command(uint32_t value, uint16_t command, uint32_t subject = 0x42)
{
    // The names fill fixed fields: 'Lanterns' and three zeros make 11 bytes, 'Subject' and nine
    // zeros make 16. Only the low byte of the command is written, so a command above 255 would be
    // cut short.
    return "4D000000 " + Le32(subject) + " " + Le32(value) + " 'Lanterns' 00*3 'Subject' 00*9 " +
           test::ToHex(Bytes{static_cast<uint8_t>(command), 0});
}

/// Reply 140: guild A changed its relation to guild B, with the value 9.
std::string Relation(uint32_t first, uint32_t second, uint8_t kind)
{
    // The body opens with the player's own id, 0x42, and pads both guild names to 11 bytes.
    return "42000000 " + Le32(first) + " " + Le32(second) + " 09000000 " + test::ToHex(Bytes{kind}) +
           " 'First' 00*6 'Second' 00*5";
}

TEST_F(Replies, JoiningAsAnApplicantSetsThePendingBitAndAsksForTheRelations)
{
    CGameEventHandler link;
    EXPECT_TRUE(ParseCharGuildCmd(link, Packet(kGuildCmd, Command(5, 1))));
    // Guild 77 is 0x4D; the top bit on it marks the membership as pending, so code that compares
    // guild ids has to reckon with that bit.
    EXPECT_EQ(game.status.character.profile.guildId, 0x8000004Du);
    EXPECT_EQ(GetOwnGuildRank(), GuildRank::kApplicant);
    // The relations are asked for by the plain guild id, 4D000000, without the pending bit.
    EXPECT_EQ(test::ToHex(requests.Only(214)), test::ToHex(test::Hex("42000000 4D000000 0000")));
    EXPECT_EQ(LastChat(), Format(TableText(1234), "Me"));
}

TEST_F(Replies, ALeavingApplicantAndALeavingMemberGetTheirOwnTexts)
{
    CGameEventHandler link;
    game.status.character.profile.guildId = 77;
    GuildMemberRecord applicant{.id = 9, .name = "Mirelle", .rank = 5};
    GuildMemberRecord member{.id = 10, .name = "Corra", .rank = 3};
    const GuildMemberRecord members[] = {applicant, member};
    // The reply itself carries no rank for the one who left. The texts below differ because the
    // panel knows id 9 at rank 5, an applicant, and id 10 at rank 3, so the list has to be set
    // before the replies are parsed.
    window->GetMemberPanel().SetList(0, 0, 2, members);
    ParseCharGuildCmd(link, Packet(kGuildCmd, Command(0, 5, 9)));
    EXPECT_EQ(LastChat(), Format(TableText(3457), "Subject"));
    ParseCharGuildCmd(link, Packet(kGuildCmd, Command(0, 5, 10)));
    EXPECT_EQ(LastChat(), Format(TableText(1236), "Subject"));
    EXPECT_EQ(game.status.character.profile.guildId, 77u) << "someone else left";

    // Here the subject is the player's own id, 0x42, so this reply clears the guild id and brings
    // the window back to its first tab.
    ParseCharGuildCmd(link, Packet(kGuildCmd, Command(0x42, 5)));
    EXPECT_EQ(game.status.character.profile.guildId, 0u);
    EXPECT_EQ(window->GetSelectedTab(), 0);
}

TEST_F(Replies, ARelationNamingAnUnknownGuildAsksForItOnceAndTheFifthKindClearsTheOtherSide)
{
    CGameEventHandler link;
    game.status.character.profile.guildId = 10;
    table.AddOrUpdateGuild(Guild(10, "Own"));
    FullGuildRecord known = Guild(30, "Known");
    // Both sides start nonzero, so that a side which a reply clears can be told from one that was
    // never set.
    known.relations = {1, 2};
    table.AddOrUpdateGuild(known);

    EXPECT_FALSE(ParseCharGuildList(link, Packet(kGuildList, Relation(10, 20, 0))));
    const auto asked = requests.Of(141);
    ASSERT_EQ(asked.size(), 1u);
    // The request carries the player's id, then 05 for a question by identifier, page 0, one head,
    // a zero byte, and the identifier 14000000, which is 20. Only these 12 bytes are compared.
    EXPECT_EQ(test::ToHex(Bytes(asked[0].body.begin(), asked[0].body.begin() + 12)),
              test::ToHex(test::Hex("42000000 05 00 01 00 14000000")));
    // Asking leaves no placeholder in the table; the guild joins it only with an answer.
    EXPECT_FALSE(table.HasGuild(20));

    ParseCharGuildList(link, Packet(kGuildList, Relation(10, 30, 5)));
    EXPECT_EQ(table.FindGuild(30)->wire.relations.ours, 1);
    EXPECT_EQ(table.FindGuild(30)->wire.relations.theirs, 0);
    // Now guild 30 is the one acting, so its kind lands on the other side of the same record: kind
    // 1 is kept there as 5, and the guild counts as hostile.
    ParseCharGuildList(link, Packet(kGuildList, Relation(30, 10, 1)));
    EXPECT_EQ(table.FindGuild(30)->wire.relations.theirs, 5);
    EXPECT_TRUE(table.IsHostileGuild(30));
    EXPECT_EQ(requests.Of(141).size(), 1u) << "both guilds are known now";
}

TEST_F(Replies, RelationQuestionsKeepTheGuildsThatTheirAnswersName)
{
    CGameEventHandler link;
    game.status.character.profile.guildId = 10;
    // Packet's third argument selects the question: 100 leads to the answer slot guildListA and
    // 101 to guildListB.
    ParseCharGuildList(link, Packet(kGuildList, Relation(10, 20, 0), 100));
    // The question takes the notice's place.
    const CMessageBox* first = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->answer, &game.answers.guildListA);
    EXPECT_EQ(BoxText(), Squeezed(Format(TableText(3942), "Second", "Second", "First")));
    // The slot keeps the guild that is not the player's own, 20, together with the 9 that Relation
    // writes into each body.
    EXPECT_EQ(game.answers.guildListAValues, (std::array<uint32_t, 2>{20, 9}));
    // The first question has to go, or the next look at the front box could find it instead of the
    // new one.
    RemoveBoxes();

    ParseCharGuildList(link, Packet(kGuildList, Relation(30, 10, 0), 101));
    const CMessageBox* question = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->answer, &game.answers.guildListB);
    // This time the first guild named is the foreign one, so 30 is kept and not the player's 10.
    EXPECT_EQ(game.answers.guildListBValue, 30u);
}

TEST_F(Replies, TheRelationListCountsPagesOfFiveAndMarksAllies)
{
    CGameEventHandler link;
    const CGuildHostilityDlg& hostility = window->GetHostilityDlg();
    // The 02 matches the two rows and 0B00 is a total of 11, which at five to a page gives three
    // pages although only two entries came. Each entry is an 11-byte name and one byte for the
    // relation: 05 gets the star, the text and the colour, 04 leaves the text blank.
    ParseCharGuildHostility(link, Packet(kHostility, "00000000 01 00 02 0B00 'Lanterns' 00*3 'Emberkin' 00*3 "
                                                     "'Ravens' 00*5 05 'ElevenChars' 04"));
    EXPECT_EQ(hostility.Get<CGUILabel>(CGuildHostilityDlg::Control::Pages).GetText(), " 1/ 3");
    const auto& list = hostility.Get<CGUIListView>(CGuildHostilityDlg::Control::List);
    ASSERT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(*list.GetCellText(0, 1), "*");
    EXPECT_EQ(*list.GetCellText(0, 2), TableText(3991));
    EXPECT_EQ(list.GetListRow(0)->GetCellColor(0), 0xFF8AFF00u);
    EXPECT_EQ(*list.GetCellText(1, 0), "ElevenChar") << "a name without its terminator loses the last byte";
    EXPECT_EQ(*list.GetCellText(1, 2), "");

    // An empty list still counts as one page, so the label never reads 1 of 0.
    ParseCharGuildHostility(link, Packet(kHostility, "00000000 01 00 00 0000 00*22"));
    EXPECT_EQ(hostility.Get<CGUILabel>(CGuildHostilityDlg::Control::Pages).GetText(), " 1/ 1");
    for (const auto& [total, pages] : {std::pair{5, 1}, {6, 2}, {11, 3}})
        EXPECT_EQ(CGuildHostilityDlg::PageCount(total), pages) << total;
}

TEST_F(Replies, RemovingAGuildLetsGoOfEveryHoldOnItsMark)
{
    CGameEventHandler link;
    FullGuildRecord marked = Guild(5, "Marked");
    // Without a present mark there would be nothing for the list and the safe to hold on to.
    marked.mark.present = true;
    table.AddOrUpdateGuild(marked);
    window->Show(true);
    CGuildListPanel& list = window->GetListPanel();
    list.RequestPage();
    list.SelectGuild(0);
    ASSERT_NE(list.GetSelectedMark(), nullptr);
    const auto& safeIcon = window->Get<CGUIIconLabel>(200 + CGuildPanel3::MarkIcon);
    // The safe's icon and the list share one image pointer, so both have to be null once the guild
    // has left the table.
    EXPECT_EQ(safeIcon.GetIcon(), list.GetSelectedMark());

    EXPECT_TRUE(ParseCharCreateGuild(link, Packet(136, "00000000 05000000 01 00*11", 3)));
    EXPECT_FALSE(table.HasGuild(5));
    EXPECT_EQ(list.GetSelectedMark(), nullptr);
    EXPECT_EQ(safeIcon.GetIcon(), nullptr);
    EXPECT_TRUE(list.GetDisplayList().empty());
}

TEST_F(Replies, ASafePayOutByAnyoneSetsThePlayersGold)
{
    CGameEventHandler link;
    game.status.character.gold = 100;
    game.requests.guildSafe = 1;
    // Another member paid out: the safe went from 0 to 700 less, and the player's gold is the reply's.
    window->GetSafePanel().SetSafeGold(1000);
    // The fields after the two leading values are the safe's new gold, 2C010000 or 300, the
    // player's gold, F4010000 or 500, kind 02, and a 16-byte name. The 700 in the chat line is not
    // sent: it is the old 1000 less the new 300.
    EXPECT_TRUE(ParseCharGuildSafe(link, Packet(146, "07000000 00000000 2C010000 F4010000 02 'Corra' 00*11")));
    EXPECT_EQ(game.status.character.gold, 500u);
    EXPECT_EQ(game.requests.guildSafe, 0);
    EXPECT_EQ(window->GetSafePanel().GetSafeGold(), 300u);
    EXPECT_EQ(LastChat(), Format(TableText(1188), "Corra", "700", "300"));

    game.requests.guildSafe = 1;
    // A refused reply has to clear the pending flag as well, because a flag left at 1 keeps the
    // safe from opening another box.
    EXPECT_FALSE(ParseCharGuildSafe(link, Packet(146, "00*33", 3)));
    EXPECT_EQ(game.requests.guildSafe, 0);
    EXPECT_EQ(BoxText(), Squeezed(TableText(1189)));
}
} // namespace
