#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/guild/GuildTable.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/list/GUIListRow.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/msgbox/MessageBoxTexts.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUIIconLabel.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/guild/GuildDlg.h"
#include "client/ui/guild/GuildHostilityDlg.h"
#include "client/ui/guild/GuildInfoDlg.h"
#include "client/ui/guild/GuildListPanel.h"
#include "client/ui/guild/GuildMarkDlg.h"
#include "client/ui/guild/GuildMemberPanel.h"
#include "client/ui/guild/GuildPanel3.h"
#include "client/ui/guild/GuildPanel4.h"
#include "client/ui/hud/DlgControl.h"
#include "common/base/ByteReader.h"
#include "common/base/Clock.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

namespace
{
/// The world entered, the notice of its loading gone and the guild window open on its first tab.
CGuildDlg* OpenGuildWindow(test::CScenario& game)
{
    game.ReachWorld();
    if (testing::Test::HasFatalFailure())
        return nullptr;
    CGuildDlg* guild = GetGameScene() ? GetGameScene()->GetGuildDlg() : nullptr;
    EXPECT_NE(guild, nullptr);
    if (!guild)
        return nullptr;
    EXPECT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    EXPECT_TRUE(game.PressSystemKeyUntil('G', [&] { return guild->IsVisible(); }));
    return guild->IsVisible() ? guild : nullptr;
}

CMessageBox* FrontBox()
{
    return CMessageBoxMgr::GetInstance().GetFront();
}

/// The first request of the command that the action brings.
std::optional<standin::Request> NextRequest(test::CScenario& game, Command command, const std::function<void()>& act)
{
    const size_t before = game.Server().Requests(command).size();
    act();
    if (!game.StepUntil([&] { return game.Server().Requests(command).size() > before; }))
        return std::nullopt;
    return game.Server().Requests(command)[before];
}

/// A row of a list, its cells a little in from its left edge.
/// The first row of the guild list whose guild is of the player's nation; -1 when none is.
int FirstRowOfTheOwnNation(CGuildListPanel& list)
{
    const std::vector<uint32_t>& shown = list.GetDisplayList();
    for (size_t i = 0; i < shown.size(); ++i)
        if (list.FindGuild(static_cast<int32_t>(shown[i]))->wire.head.nation == test::CScenario::Game().account.nation)
            return static_cast<int>(i);
    return -1;
}

POINT Row(int row, int height)
{
    return {40, 2 + row * height + height / 2};
}

/// A click on a row of the guild list chooses its guild.
void ChooseGuildRow(test::CScenario& game, const CGuildDlg& guild, int row)
{
    constexpr int kRowHeight = 16;
    const auto& rows = guild.Get<CGUIListView>(100 + CGuildListPanel::List);
    game.ClickThroughSystem(rows.GetPositionInForm().x + guild.GetX() + 60,
                            rows.GetPositionInForm().y + guild.GetY() + row * kRowHeight + kRowHeight / 2);
    game.Step(2);
}

/// The guild window opened with its key, on the first page of the guilds by fame, which a character without a guild
/// sees; null when either never came.
CGuildDlg* OpenGuildWindowOnTheFirstPage(test::CScenario& game)
{
    CGuildDlg* guild = OpenGuildWindow(game);
    if (!guild)
        return nullptr;
    const auto& rows = guild->Get<CGUIListView>(100 + CGuildListPanel::List);
    const bool full = game.StepUntil([&] { return rows.GetRowCount() == CGuildListPanel::kRows; });
    EXPECT_TRUE(full) << "a character without a guild sees the first page by fame";
    return full ? guild : nullptr;
}

/// A click on the best-known guild of the player's nation that the list shows, which chooses it; its id, or nothing
/// when the list shows none.
std::optional<uint32_t> ChooseAGuildOfTheOwnNation(test::CScenario& game, const CGuildDlg& guild)
{
    CGuildListPanel& list = guild.GetListPanel();
    const int choice = FirstRowOfTheOwnNation(list);
    EXPECT_GE(choice, 0) << "no guild of the player's nation is listed";
    if (choice < 0)
        return std::nullopt;
    const uint32_t chosen = list.GetDisplayList()[static_cast<size_t>(choice)];
    ChooseGuildRow(game, guild, choice);
    return chosen;
}

/// The title that the Members tab gives the named member; empty while it lists no such member.
std::string TitleInMembers(const CGuildDlg& guild, std::string_view name)
{
    const auto& members = guild.Get<CGUIListView>(300 + CGuildMemberPanel::List);
    for (int row = 0; row < members.GetRowCount(); ++row)
        if (const std::string* shown = members.GetCellText(row, 1); shown && *shown == name)
            if (const std::string* title = members.GetCellText(row, 2))
                return *title;
    return {};
}

/// Apply and then Yes to its question, both clicked, make the character a member of the chosen guild.
void ApplyToTheChosenGuild(test::CScenario& game, const CGuildDlg& guild, uint32_t chosen)
{
    game.ClickThroughSystem(guild.Get<CGUIObject>(100 + CGuildListPanel::Apply));
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() != nullptr; })) << "Apply asked nothing";
    game.Capture("guild-apply-question");
    const CGUIButton* yes = FrontBox()->GetButton(MessageBoxControl::kFirstFree);
    ASSERT_TRUE(yes && yes->IsVisible());
    game.ClickThroughSystem(*yes);
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildCmd)) << "the Yes sent no application";
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.profile.guildId == chosen; }));
}

TEST(GuildScenario, TheGuildKeyListsTheServersGuildsAndAnApplicationMakesTheCharacterAMember)
{
    test::CScenario game;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    game.Capture("guild_window_in_world");

    // The best-known guild of the player's nation takes the application.
    CGuildListPanel& list = guild->GetListPanel();
    const std::vector<uint32_t>& shown = list.GetDisplayList();
    const int choice = FirstRowOfTheOwnNation(list);
    ASSERT_GE(choice, 0);
    const uint32_t chosen = shown[static_cast<size_t>(choice)];
    list.SelectGuild(choice);
    list.ApplyToGuild();
    CMessageBox* question = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(question, nullptr);
    int32_t* answer = std::exchange(question->answer, nullptr);
    ASSERT_NE(answer, nullptr);
    *answer = kAnswerAccepted;
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildCmd));
    ASSERT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.profile.guildId == chosen; }));
    EXPECT_FALSE(game.Server().Requests(Command::CharGuildMemberInfo).empty());

    // A yes to the two relation questions goes out as relation requests of kinds 4 and 3.
    AnswerWords& answers = test::CScenario::Game().answers;
    const struct
    {
        int32_t& answer;
        uint32_t other;
        uint32_t value;
        uint8_t kind;
    } kQuestions[] = {{answers.guildListA, 71, 9, 4}, {answers.guildListB, 72, 0, 3}};
    answers.guildListAValues = {71, 9};
    answers.guildListBValue = 72;
    for (const auto& question : kQuestions)
    {
        question.answer = kAnswerAccepted;
        ASSERT_TRUE(game.WaitForRequest(Command::CharGuildList));
        CByteReader in = game.LastRequest().Reader();
        in.Skip(4);
        EXPECT_EQ(in.U32(), chosen);
        EXPECT_EQ(in.U32(), question.other);
        EXPECT_EQ(in.U32(), question.value);
        EXPECT_EQ(in.U8(), question.kind);
    }

    // Another player of a guild of the nation invites the character: the question names both, and a yes joins.
    const uint32_t other = standin::WorldState{}.other.id;
    CharData* inviter = GetCharDataMgr().GetCharData(other);
    ASSERT_NE(inviter, nullptr);
    inviter->standing.guildId = chosen;
    GuildInvitation& invitation = GetSocialRequestState().guildInvitation;
    invitation = {.state = GuildInvitation::kWaiting, .inviter = other, .guildId = chosen};
    ASSERT_TRUE(game.StepUntil([&] { return invitation.state == GuildInvitation::kNone; }));
    CMessageBox* invited = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(invited, nullptr);
    ASSERT_EQ(invited->answer, &invitation.answer);
    invited->answer = nullptr;
    invitation.answer = kAnswerAccepted;
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    const size_t commands = game.Server().Requests(Command::CharGuildCmd).size();
    ASSERT_TRUE(game.StepUntil([&] { return game.Server().Requests(Command::CharGuildCmd).size() > commands; }));
    const standin::Request sent = game.Server().Requests(Command::CharGuildCmd).back();
    CByteReader in = sent.Reader();
    EXPECT_EQ(in.U32(), chosen);
    EXPECT_EQ(in.U32(), test::CScenario::Network().ownCharacterId);
    EXPECT_EQ(in.U32(), other);
    in.Skip(27);
    EXPECT_EQ(in.U16(), 1) << "joined";
}
} // namespace

namespace
{
const CGUIObject& Tab(const CGuildDlg& guild, int index)
{
    return *guild.Get<CGUITabControl>(CGuildDlg::Control::Tabs).GetTab(index);
}

/// The Members tab, clicked, and turned to its last page, where the guild's newest members are listed.
void ShowTheLastMembers(test::CScenario& game, CGuildDlg& guild, int count)
{
    game.Click(Tab(guild, 2));
    const CGuildMemberPanel& roster = guild.GetMemberPanel();
    ASSERT_TRUE(game.StepUntil([&] { return roster.GetLastRow() + 1 == count; })) << roster.GetLastRow() + 1;
    for (int page = 1; page * CGuildListPanel::kRows < count; ++page)
    {
        game.Click(guild.Get<CGUIObject>(300 + CGuildMemberPanel::NextPage));
        ASSERT_TRUE(game.StepUntil([&] { return roster.GetFirstRow() == page * CGuildListPanel::kRows; }));
    }
}

TEST(GuildScenario, AGuildChosenWithAClickTakesAnApplicationThatIsAnsweredYesWithAClick)
{
    test::CScenario game;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    const std::optional<uint32_t> choice = ChooseAGuildOfTheOwnNation(game, *guild);
    ASSERT_TRUE(choice);
    const uint32_t chosen = *choice;
    ASSERT_NO_FATAL_FAILURE(ApplyToTheChosenGuild(game, *guild, chosen));
    CGuildListPanel& list = guild->GetListPanel();

    // The list still open shows the joined guild at once in the colour of the player's own, and as the chosen row.
    const auto& rows = guild->Get<CGUIListView>(100 + CGuildListPanel::List);
    const std::string joinedName(TerminatedGuildName(list.FindGuild(static_cast<int32_t>(chosen))->wire.head));
    const auto rowOf = [&](std::string_view name) {
        for (int row = 0; row < rows.GetRowCount(); ++row)
            if (const std::string* text = rows.GetCellText(row, 1); text && *text == name)
                return row;
        return -1;
    };
    const int joinedRow = rowOf(joinedName);
    ASSERT_GE(joinedRow, 0) << "the list no longer shows " << joinedName;
    EXPECT_EQ(rows.GetListRow(joinedRow)->GetCellColor(1), 0xFFFFFFC0u);
    EXPECT_EQ(rows.GetSelectedRow(), joinedRow);
    game.Capture("guild-joined-row");

    // The Members tab lists the guild that he joined, as many as its Members count reads, himself the last.
    const int counted = list.FindGuild(static_cast<int32_t>(chosen))->wire.head.memberCount;
    ASSERT_GT(counted, 1);
    game.Click(Tab(*guild, 2));
    CGuildMemberPanel& roster = guild->GetMemberPanel();
    const auto& members = guild->Get<CGUIListView>(300 + CGuildMemberPanel::List);
    const auto lists = [&](std::string_view name) {
        for (int row = 0; row < members.GetRowCount(); ++row)
            if (const std::string* text = members.GetCellText(row, 1); text && *text == name)
                return true;
        return false;
    };
    const int firstPage = std::min(counted, CGuildListPanel::kRows);
    ASSERT_TRUE(game.StepUntil([&] {
        return members.GetRowCount() == firstPage && roster.GetLastRow() + 1 == counted;
    })) << members.GetRowCount()
        << " members shown of " << roster.GetLastRow() + 1;
    EXPECT_TRUE(lists(TerminatedMasterName(list.FindGuild(static_cast<int32_t>(chosen))->wire.head)));
    ASSERT_NO_FATAL_FAILURE(ShowTheLastMembers(game, *guild, counted));
    EXPECT_TRUE(game.StepUntil([&] { return lists("Rowan"); })) << "the last page does not list him";
}

// The question stays in front of the guild window that the button bar's G shows anew while it waits, and its Yes,
// which the window would otherwise cover, is the one clicked.
TEST(GuildScenario, TheJoinQuestionStaysInFrontOfTheGuildWindowOpenedAgainAndTakesTheYes)
{
    test::CScenario game;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    const std::optional<uint32_t> chosen = ChooseAGuildOfTheOwnNation(game, *guild);
    ASSERT_TRUE(chosen);
    game.ClickThroughSystem(guild->Get<CGUIObject>(100 + CGuildListPanel::Apply));
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() != nullptr; })) << "Apply asked nothing";
    CMessageBox* question = FrontBox();

    const CDlgControl* bar = GetGameScene()->GetDlgControl();
    ASSERT_NE(bar, nullptr);
    game.ClickThroughSystem(bar->Get<CGUIObject>(CDlgControl::Control::Guild));
    game.Step(2);
    ASSERT_TRUE(guild->IsVisible()) << "the bar's G left the guild window closed";
    ASSERT_EQ(FrontBox(), question) << "the question went as the window opened again";
    game.Capture("guild-question-over-the-window");
    const std::vector<CGUIForm*> forms = CGUIManager::GetInstance()->GetForms();
    const auto window = std::ranges::find(forms, guild);
    ASSERT_LT(std::ranges::find(forms, question), window) << "the guild window lies in front of its question";

    const CGUIButton* yes = question->GetButton(MessageBoxControl::kFirstFree);
    ASSERT_TRUE(yes && yes->IsVisible());
    game.ClickThroughSystem(*yes);
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildCmd)) << "the Yes sent no application";
    EXPECT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.profile.guildId == *chosen; }));
}

// The join question does not hold the list behind it: a click there chooses another guild, and the Yes still joins
// the guild that the question names.
TEST(GuildScenario, TheJoinQuestionsYesJoinsTheGuildItNamesAfterAnotherIsChosenBehindIt)
{
    test::CScenario game;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    CGuildListPanel& list = guild->GetListPanel();
    const std::optional<uint32_t> chosen = ChooseAGuildOfTheOwnNation(game, *guild);
    ASSERT_TRUE(chosen);
    game.ClickThroughSystem(guild->Get<CGUIObject>(100 + CGuildListPanel::Apply));
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() != nullptr; })) << "Apply asked nothing";
    CMessageBox* question = FrontBox();

    const int other = list.GetDisplayList()[0] == *chosen ? 1 : 0;
    ChooseGuildRow(game, *guild, other);
    ASSERT_EQ(FrontBox(), question) << "the click behind the question put it away";
    ASSERT_EQ(list.GetSelectedId(), list.GetDisplayList()[static_cast<size_t>(other)]);
    game.Capture("guild-question-another-chosen");

    const CGUIButton* yes = question->GetButton(MessageBoxControl::kFirstFree);
    ASSERT_TRUE(yes && yes->IsVisible());
    const std::optional<standin::Request> application =
        NextRequest(game, Command::CharGuildCmd, [&] { game.ClickThroughSystem(*yes); });
    ASSERT_TRUE(application) << "the Yes sent no application";
    EXPECT_TRUE(game.StepUntil([&] { return test::CScenario::Game().status.character.profile.guildId == *chosen; }));
}

// Opens the guild list, applies to a guild of the own nation and finds the middle of the join question's Yes.
void ApplyToAGuildOfTheOwnNation(test::CScenario& game, CGuildDlg*& guild, POINT& yesMiddle)
{
    guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    ASSERT_TRUE(ChooseAGuildOfTheOwnNation(game, *guild));
    game.ClickThroughSystem(guild->Get<CGUIObject>(100 + CGuildListPanel::Apply));
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() != nullptr; })) << "Apply asked nothing";
    const CGUIButton* yes = FrontBox()->GetButton(MessageBoxControl::kFirstFree);
    ASSERT_TRUE(yes && yes->IsVisible());
    yesMiddle = {FrontBox()->GetX() + yes->GetPositionInForm().x + yes->GetWidth() / 2,
                 FrontBox()->GetY() + yes->GetPositionInForm().y + yes->GetHeight() / 2};
}

// The join question closes by itself after its time. A click aimed at its Yes that comes as it goes, which a busy
// machine hands on late, is the question's: it does not walk the character to the ground behind it. Later, the same
// place is the world's again.
TEST(GuildScenario, AClickAimedAtTheJoinQuestionAsItClosesByItselfDoesNotWalk)
{
    test::CScenario game;
    CGuildDlg* guild = nullptr;
    POINT aim{};
    ASSERT_NO_FATAL_FAILURE(ApplyToAGuildOfTheOwnNation(game, guild, aim));
    // The guild window goes aside by its title, so that the ground lies behind the Yes.
    const POINT title{guild->GetX() + 60, guild->GetY() + 6};
    ASSERT_NO_FATAL_FAILURE(game.DragThroughSystem(title, {title.x + 300, title.y}));
    ASSERT_FALSE(guild->GetRect().Contains(aim.x, aim.y)) << "the guild window still lies behind the Yes";
    ASSERT_NE(FrontBox(), nullptr) << "the question went before the test could aim at it";

    ASSERT_TRUE(game.PointThroughSystemUntilSeen(aim));
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() == nullptr; })) << "the question never closed by itself";
    const uint32_t closed = TickCount();
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    game.Step();
    test::SendButton(MOUSEEVENTF_LEFTUP);
    game.Step(2);
    EXPECT_FALSE(orders.moving) << "the click aimed at the Yes walked the character";
    EXPECT_TRUE(game.Server().Requests(Command::CharGuildCmd).empty()) << "the closed question still applied";

    ASSERT_TRUE(game.StepUntil([&] { return TickCount() - closed > 2000; }));
    game.ClickThroughSystem(aim.x, aim.y);
    EXPECT_TRUE(game.StepUntil([&] { return orders.moving; })) << "a click there long after the question went was lost";
}

// Esc puts the join question away at the player's own doing: the next click where it stood is meant for the ground
// that he now sees there, and walks the character at once.
TEST(GuildScenario, AClickWhereTheJoinQuestionStoodAfterEscPutItAwayWalks)
{
    test::CScenario game;
    CGuildDlg* guild = nullptr;
    POINT aim{};
    ASSERT_NO_FATAL_FAILURE(ApplyToAGuildOfTheOwnNation(game, guild, aim));
    ASSERT_TRUE(game.PointThroughSystemUntilSeen(aim));
    ASSERT_NE(FrontBox(), nullptr) << "the question went by its time before the test could put it away";

    ASSERT_TRUE(game.PressSystemKeyUntil(VK_ESCAPE, [&] { return FrontBox() == nullptr && !guild->IsVisible(); }))
        << "Esc left the question or the guild window open";
    const CCharacterControl::Orders& orders = GetCharacterControl().orders;
    test::SendButton(MOUSEEVENTF_LEFTDOWN);
    game.Step();
    test::SendButton(MOUSEEVENTF_LEFTUP);
    // A click that walks does so within a few frames; one that was kept from the world never will.
    const uint32_t clicked = TickCount();
    ASSERT_TRUE(game.StepUntil([&] { return orders.moving || TickCount() - clicked > 10000; }));
    EXPECT_TRUE(orders.moving) << "the first click after Esc did not walk";
}

bool ChatShows(std::string_view line)
{
    const CChatDlg* chat = GetChatDlg();
    return chat && std::ranges::any_of(chat->GetHistory(),
                                       [&](const CChatHistoryRecord& record) { return record.text == line; });
}

// What a new member sees of his guild is his guild's: the safe holds its gold, a deposit tells what he gave, and the
// relations name the guild that he joined.
TEST(GuildScenario, ANewMemberSeesTheSafeOfHisGuildAndItsRelations)
{
    test::CScenario game;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    const std::optional<uint32_t> chosen = ChooseAGuildOfTheOwnNation(game, *guild);
    ASSERT_TRUE(chosen);
    const std::string name{
        TerminatedGuildName(guild->GetListPanel().FindGuild(static_cast<int32_t>(*chosen))->wire.head)};
    ASSERT_NO_FATAL_FAILURE(ApplyToTheChosenGuild(game, *guild, *chosen));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));

    CGuildHostilityDlg& relations = guild->GetHostilityDlg();
    game.Click(guild->Get<CGUIObject>(100 + CGuildListPanel::Relations));
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildHostility));
    const auto& ownName = relations.Get<CGUILabel>(CGuildHostilityDlg::Control::FirstName);
    EXPECT_TRUE(game.StepUntil([&] { return relations.IsVisible() && !ownName.GetText().empty(); }));
    EXPECT_EQ(ownName.GetText(), name);
    game.Click(guild->Get<CGUIObject>(100 + CGuildListPanel::Relations));

    CGuildPanel3& safe = guild->GetSafePanel();
    game.Click(Tab(*guild, 1));
    ASSERT_TRUE(safe.IsVisible());
    ASSERT_TRUE(game.StepUntil([&] { return safe.GetSafeGold() == 12000000; })) << safe.GetSafeGold();
    game.Click(guild->Get<CGUIObject>(200 + CGuildPanel3::Deposit));
    CMessageBox* number = FrontBox();
    ASSERT_TRUE(number && number->GetNumberField());
    game.Type(*number->GetNumberField(), "100");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildSafe));
    ASSERT_TRUE(game.StepUntil([&] { return safe.GetSafeGold() == 12000100; }));
    EXPECT_TRUE(ChatShows("Rowan gave 100 gold. The safe holds 12,000,100."));
}

TEST(GuildScenario, BackOnTheGuildsTabTheDetailsNameNoGuildThatApplyWouldNotTake)
{
    test::CScenario game;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    ASSERT_TRUE(ChooseAGuildOfTheOwnNation(game, *guild));
    CGuildListPanel& list = guild->GetListPanel();
    const auto& name = guild->Get<CGUILabel>(100 + CGuildListPanel::Name);
    ASSERT_FALSE(name.GetText().empty());

    // The Safe tab refuses a character without a guild; the Guilds tab then asks for its page again.
    game.Click(Tab(*guild, 1));
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    const size_t asked = game.Server().Requests(Command::CharGuildListById).size();
    game.Click(Tab(*guild, 0));
    ASSERT_TRUE(game.StepUntil([&] { return game.Server().Requests(Command::CharGuildListById).size() > asked; }));
    game.Step(10);
    const CGuildRecord* selected = list.FindGuild(static_cast<int32_t>(list.GetSelectedId()));
    EXPECT_EQ(name.GetText(), selected ? TerminatedGuildName(selected->wire.head) : "");
    EXPECT_EQ(guild->Get<CGUILabel>(100 + CGuildListPanel::Members).GetText().empty(), selected == nullptr);
}

// Without a guild the Safe, Roster and Affiliate tabs are refused with a notice; the strip then lights the Guilds tab
// again, whose list is the page that stays on screen.
TEST(GuildScenario, ARefusedTabLeavesTheGuildsTabLitOverTheListThatStays)
{
    test::CScenario game;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    for (int tab : {2, 3, 1})
    {
        SCOPED_TRACE(tab);
        game.Click(Tab(*guild, tab));
        ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() != 0; }));
        EXPECT_TRUE(guild->GetListPanel().IsVisible());
        EXPECT_EQ(guild->GetSelectedTab(), 0);
        EXPECT_FALSE(static_cast<const CGUITabButton&>(Tab(*guild, tab)).IsChecked());
        EXPECT_TRUE(static_cast<const CGUITabButton&>(Tab(*guild, 0)).IsChecked());
        ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    }
    game.Capture("guild_window_refused_tab");
}

TEST(GuildScenario, TheListRanksByFameAndAJoinedGuildCountsTheMemberAndStaysOverAReturnToTheCharacterSelect)
{
    test::CScenario game;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    const auto& rows = guild->Get<CGUIListView>(100 + CGuildListPanel::List);

    // By fame the first column counts the places down the page, and no guild holds more members than its level takes.
    CGuildListPanel& list = guild->GetListPanel();
    for (int row = 0; row < rows.GetRowCount(); ++row)
    {
        const std::string* rank = rows.GetCellText(row, 0);
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(*rank, std::to_string(row + 1)) << "row " << row;
        const GuildHead& head = list.FindGuild(static_cast<int32_t>(list.GetDisplayList()[row]))->wire.head;
        EXPECT_LE(head.memberCount, GetGuildMaxMembers(head.level).value_or(0)) << head.name.View();
    }

    // A click on a guild of the player's nation, Apply and Yes make him a member, and the guild counts him.
    const std::optional<uint32_t> choice = ChooseAGuildOfTheOwnNation(game, *guild);
    ASSERT_TRUE(choice);
    const uint32_t chosen = *choice;
    const GuildHead before = list.FindGuild(static_cast<int32_t>(chosen))->wire.head;
    const auto& members = guild->Get<CGUILabel>(100 + CGuildListPanel::Members);
    const int most = GetGuildMaxMembers(before.level).value_or(0);
    ASSERT_EQ(members.GetText(), std::to_string(before.memberCount) + "/" + std::to_string(most));
    ASSERT_NO_FATAL_FAILURE(ApplyToTheChosenGuild(game, *guild, chosen));
    EXPECT_TRUE(game.StepUntil([&] {
        return members.GetText() == std::to_string(before.memberCount + 1) + "/" + std::to_string(most);
    })) << members.GetText();

    // On the Members tab he sets his own rank down, and the roster says so.
    ASSERT_NO_FATAL_FAILURE(ShowTheLastMembers(game, *guild, before.memberCount + 1));
    ASSERT_TRUE(game.StepUntil([&] { return TitleInMembers(*guild, "Rowan") == GuildRankTitle(GuildRank::kMember); }));
    game.ClickThroughSystem(guild->Get<CGUIObject>(300 + CGuildMemberPanel::RankDown));
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() != nullptr; })) << "the rank button asked nothing";
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.StepUntil([] { return GetOwnGuildRank() == GuildRank::kLowered; }));

    // Back at the character select his slot names the guild, and he enters the world again as its member.
    ASSERT_NE(GetGuildTable().GetGuildMark(static_cast<int32_t>(chosen)), nullptr) << "the guild has a mark";
    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    const CharacterSelectState& select = test::CScenario::Game().characterSelect;
    ASSERT_TRUE(game.StepUntil([&] { return select.slots[0].profile.id != 0; }));
    EXPECT_EQ(select.slots[0].profile.guildId, chosen);
    EXPECT_EQ(select.slotGuilds[0].name, before.name.View());
    EXPECT_EQ(select.slotGuilds[0].nation, before.nation);
    ASSERT_FALSE(GetGuildTable().HasGuild(static_cast<int32_t>(chosen)));
    ASSERT_NO_FATAL_FAILURE(game.EnterWorld());
    EXPECT_EQ(CCharSelectDlg::GetInstance()->GetValue(CCharSelectDlg::Value::Guild), before.name.View());
    EXPECT_EQ(test::CScenario::Game().status.character.profile.guildId, chosen);

    // The guild's mark comes back beside his name with no guild window opened, and so does the rank he set.
    EXPECT_TRUE(game.StepUntil([&] { return GetGuildTable().GetGuildMark(static_cast<int32_t>(chosen)) != nullptr; }))
        << "the own guild's mark never came";
    EXPECT_FALSE(guild->IsVisible());
    EXPECT_EQ(GetOwnGuildRank(), GuildRank::kLowered);
    game.Capture("guild-mark-after-reentry");
    ASSERT_TRUE(game.PressSystemKeyUntil('G', [&] { return guild->IsVisible(); }));
    ASSERT_NO_FATAL_FAILURE(ShowTheLastMembers(game, *guild, before.memberCount + 1));
    EXPECT_TRUE(game.StepUntil([&] { return TitleInMembers(*guild, "Rowan") == GuildRankTitle(GuildRank::kLowered); }))
        << TitleInMembers(*guild, "Rowan");
    EXPECT_EQ(GetOwnGuildRank(), GuildRank::kLowered) << "the guild window's own-guild view kept the rank";
}

TEST(GuildScenario, AMillionGoldFoundsAGuildThatTheListThenShowsAlone)
{
    test::CScenario game;
    game.Server().State<standin::CCarried>().Gold() = CGuildDlg::kFoundingGold;
    CGuildDlg* guild = OpenGuildWindowOnTheFirstPage(game);
    ASSERT_NE(guild, nullptr);
    const auto& rows = guild->Get<CGUIListView>(100 + CGuildListPanel::List);

    // The second page by fame holds the last three of the server's thirteen guilds.
    const auto next = NextRequest(game, Command::CharGuildListById,
                                  [&] { game.Click(guild->Get<CGUIObject>(100 + CGuildListPanel::PageForward)); });
    ASSERT_TRUE(next);
    CByteReader page = next->Reader();
    page.Skip(4);
    EXPECT_EQ(page.U8(), 0) << "by fame";
    EXPECT_EQ(page.U8(), 1) << "the second page";
    ASSERT_TRUE(game.StepUntil([&] { return rows.GetRowCount() == 3; }));
    game.Click(guild->Get<CGUIObject>(100 + CGuildListPanel::PageBack));
    ASSERT_TRUE(game.StepUntil([&] { return rows.GetRowCount() == CGuildListPanel::kRows; }));

    // The popup command asks for the name, the window checks it and asks again before it founds the guild.
    ASSERT_EQ(test::CScenario::Game().status.character.gold, static_cast<uint32_t>(CGuildDlg::kFoundingGold));
    guild->BeginCreateGuild();
    CMessageBox* named = FrontBox();
    ASSERT_NE(named, nullptr);
    ASSERT_NE(named->GetTextField(), nullptr);
    game.Type(*named->GetTextField(), "Oakheart");
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.StepUntil([] { return FrontBox() && FrontBox()->GetTextField() == nullptr; }))
        << "no confirmation of the name";
    game.Capture("guild_founding_confirmation");
    EXPECT_TRUE(game.Server().Requests(Command::CharCreateGuild).empty());
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharCreateGuild));
    CByteReader founding = game.LastRequest().Reader();
    EXPECT_EQ(founding.U32(), test::CScenario::Network().ownCharacterId);
    founding.Skip(5);
    EXPECT_EQ(founding.FixedText(11), "Oakheart");

    // The server makes the founder master of the new guild; the list shows it alone, with the server's record.
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().status.character.profile.guildId != 0; }));
    const uint32_t founded = test::CScenario::Game().status.character.profile.guildId;
    EXPECT_EQ(GetOwnGuildRank(), GuildRank::kMaster);
    CGuildListPanel& list = guild->GetListPanel();
    ASSERT_TRUE(game.StepUntil([&] {
        return list.GetDisplayList() == std::vector<uint32_t>{founded} && rows.GetRowCount() == 1 &&
               rows.GetCellText(0, 1) && *rows.GetCellText(0, 1) == "Oakheart" && rows.GetCellText(0, 2) &&
               *rows.GetCellText(0, 2) == "Rowan";
    }));
    EXPECT_EQ(list.GetSortIndex(), CGuildListPanel::kOwnGuildSort);
    game.Step(2);
    game.Capture("guild_founded");
}

/// The guild master enters the world in place of the character without a guild, and opens the guild window on
/// her guild alone.
CGuildDlg* EnterAsMaster(test::CScenario& game)
{
    auto& slots = game.Server().State<standin::CharSelectState>().slots;
    std::swap(slots[0], slots[3]);
    CGuildDlg* guild = OpenGuildWindow(game);
    if (!guild)
        return nullptr;
    const auto& rows = guild->Get<CGUIListView>(100 + CGuildListPanel::List);
    const CGuildListPanel& list = guild->GetListPanel();
    const bool ready = game.StepUntil([&] {
        return rows.GetRowCount() == 1 && GetOwnGuildRank() == GuildRank::kMaster && list.FindGuild(77) != nullptr &&
               list.FindGuild(77)->wire.head.memberCount != 0;
    });
    EXPECT_TRUE(ready) << "the own guild alone, and the master's rank: " << rows.GetRowCount() << " rows, rank "
                       << int{GetOwnGuildRank()} << ", guild "
                       << test::CScenario::Game().status.character.profile.guildId;
    return ready ? guild : nullptr;
}

// The rights open in a window of its own, which Esc closes with the guild window.
TEST(GuildScenario, EscClosesTheGuildWindowAndTheRightsThatItOpened)
{
    test::CScenario game;
    CGuildDlg* guild = EnterAsMaster(game);
    ASSERT_NE(guild, nullptr);
    game.Click(Tab(*guild, 2));
    const auto& members = guild->Get<CGUIListView>(300 + CGuildMemberPanel::List);
    ASSERT_TRUE(game.StepUntil([&] { return members.GetRowCount() > 0; }));
    CGuildInfoDlg& rights = guild->GetInfoDlg();
    game.Click(guild->Get<CGUIObject>(300 + CGuildMemberPanel::Rights));
    ASSERT_TRUE(game.StepUntil([&] { return rights.IsVisible(); }));

    ASSERT_TRUE(game.PressSystemKeyUntil(VK_ESCAPE, [&] { return !guild->IsVisible(); }));
    game.Step(2);
    EXPECT_FALSE(rights.IsVisible()) << "the rights stayed open";
}

TEST(GuildScenario, BackAtTheCharacterSelectTheGuildWindowKeepsNothingOfTheCharacterThatLeft)
{
    test::CScenario game;
    CGuildDlg* guild = EnterAsMaster(game);
    ASSERT_NE(guild, nullptr);
    game.Click(Tab(*guild, 1));
    ASSERT_TRUE(game.StepUntil([&] { return guild->GetSafePanel().GetSafeGold() == 12000000; }));
    game.Click(Tab(*guild, 2));
    const auto& members = guild->Get<CGUIListView>(300 + CGuildMemberPanel::List);
    ASSERT_TRUE(game.StepUntil([&] { return members.GetRowCount() > 0; }));

    // The system menu's button leaves for the character select once its count has run.
    ASSERT_NO_FATAL_FAILURE(game.LeaveForTheCharacterSelect());
    ASSERT_EQ(GetGuildDlg(), guild);
    EXPECT_EQ(guild->GetSelectedTab(), 0);
    EXPECT_TRUE(guild->GetListPanel().IsVisible());
    EXPECT_EQ(guild->Get<CGUIListView>(100 + CGuildListPanel::List).GetRowCount(), 0);
    EXPECT_EQ(guild->Get<CGUILabel>(100 + CGuildListPanel::Name).GetText(), "");
    EXPECT_EQ(guild->GetSafePanel().GetSafeGold(), 0u);
    EXPECT_EQ(members.GetRowCount(), 0);
}

TEST(GuildScenario, TheMasterKeepsTheSafeBuysAMarkAndListsTheRelations)
{
    test::CScenario game;
    CGuildDlg* guild = EnterAsMaster(game);
    ASSERT_NE(guild, nullptr);
    CGuildListPanel& list = guild->GetListPanel();
    const auto tab = [&](int index) -> const CGUIObject& { return Tab(*guild, index); };

    // The relations: eleven in pages of five, the ally marked.
    CGuildHostilityDlg& relations = guild->GetHostilityDlg();
    game.Click(guild->Get<CGUIObject>(100 + CGuildListPanel::Relations));
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildHostility));
    const auto& relationRows = relations.Get<CGUIListView>(CGuildHostilityDlg::Control::List);
    ASSERT_TRUE(game.StepUntil([&] { return relations.IsVisible() && relationRows.GetRowCount() == 5; }));
    EXPECT_EQ(relations.Get<CGUILabel>(CGuildHostilityDlg::Control::Pages).GetText(), " 1/ 3");
    const CGUIListRow* ally = relationRows.GetListRow(1);
    ASSERT_NE(ally, nullptr);
    EXPECT_EQ(*ally->GetCellText(0), "Emberkin");
    EXPECT_EQ(*ally->GetCellText(1), "*");
    EXPECT_EQ(ally->GetCellColor(0), 0xFF8AFF00u);
    game.Click(relations.Get<CGUIObject>(CGuildHostilityDlg::Control::NextPage));
    ASSERT_TRUE(game.StepUntil([&] { return relations.GetPage() == 2; }));
    game.Capture("guild_relations");
    game.Click(guild->Get<CGUIObject>(100 + CGuildListPanel::Relations));
    EXPECT_FALSE(relations.IsVisible());

    // The safe: a deposit, a withdrawal and a pay-out, each sent with its kind.
    CGuildPanel3& safe = guild->GetSafePanel();
    game.Click(tab(1));
    ASSERT_TRUE(safe.IsVisible());
    ASSERT_TRUE(game.StepUntil([&] { return safe.GetSafeGold() == 12000000; }));
    const struct
    {
        int button;
        const char* amount;
        uint8_t kind;
        uint32_t safeAfter;
    } kMoves[] = {
        {CGuildPanel3::Deposit, "1000", 1, 12001000},
        {CGuildPanel3::Withdraw, "500", 0, 12000500},
        {CGuildPanel3::PayOut, "200", 2, 12000300},
    };
    for (const auto& move : kMoves)
    {
        // An answered box lingers a moment over the page.
        ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
        game.Click(guild->Get<CGUIObject>(200 + move.button));
        CMessageBox* number = FrontBox();
        ASSERT_NE(number, nullptr) << "kind " << int{move.kind};
        ASSERT_NE(number->GetNumberField(), nullptr);
        game.Type(*number->GetNumberField(), move.amount);
        if (move.kind == 1)
            game.Capture("guild_safe_deposit");
        ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
        ASSERT_TRUE(game.WaitForRequest(Command::CharGuildSafe));
        CByteReader in = game.LastRequest().Reader();
        in.Skip(4);
        EXPECT_EQ(in.U32(), static_cast<uint32_t>(std::stoul(move.amount)));
        EXPECT_EQ(in.U8(), move.kind);
        ASSERT_TRUE(game.StepUntil([&] {
            return safe.GetSafeGold() == move.safeAfter && test::CScenario::Game().requests.guildSafe == 0;
        })) << "kind "
            << int{move.kind};
    }
    EXPECT_EQ(test::CScenario::Game().status.character.gold, 5000u - 1000 + 500);

    // The level rises from 1 with 4,200 fame and 12,000,300 gold in the safe.
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    game.Click(guild->Get<CGUIObject>(200 + CGuildPanel3::LevelUp));
    ASSERT_NE(FrontBox(), nullptr);
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildRight));
    CByteReader level = game.LastRequest().Reader();
    level.Skip(4);
    EXPECT_EQ(level.U8(), 2);
    ASSERT_TRUE(game.StepUntil([&] { return list.FindGuild(77)->wire.head.level == 2; }));
    CMessageBoxMgr::GetInstance().RemoveAll(false);

    // The mark: bought, picked from the install's bitmaps, sent, and drawn in the list.
    game.Click(guild->Get<CGUIObject>(200 + CGuildPanel3::Mark));
    ASSERT_NE(FrontBox(), nullptr);
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    CGuildMarkDlg& marks = guild->GetMarkDlg();
    ASSERT_TRUE(game.StepUntil([&] { return marks.IsVisible(); }));
    ASSERT_EQ(marks.GetEntryCount(), 1u) << "the bitmap of the wrong size is refused";
    EXPECT_NE(marks.GetPreview(), nullptr);
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    game.Step(2);
    game.Capture("guild_mark_window_in_world");
    game.Click(marks.Get<CGUIObject>(CGuildMarkDlg::Control::Send));
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildMark));
    EXPECT_EQ(game.LastRequest().packet.size(), 457u);
    ASSERT_TRUE(game.StepUntil([&] { return list.GetGuildMark(77) != nullptr; }));
    game.Click(tab(0));
    const auto& firstMark = guild->Get<CGUIIconLabel>(100 + CGuildListPanel::FirstMark);
    ASSERT_TRUE(game.StepUntil([&] { return firstMark.IsVisible() && firstMark.GetIcon() == list.GetGuildMark(77); }));
    game.Step(2);
    game.Capture("guild_own_mark_in_list");
}

TEST(GuildScenario, TheMasterPromotesAndWhispersToMembersSavesTheRightsAndSeesTheAffiliates)
{
    test::CScenario game;
    CGuildDlg* guild = EnterAsMaster(game);
    ASSERT_NE(guild, nullptr);
    const auto tab = [&](int index) -> const CGUIObject& { return Tab(*guild, index); };

    // The members: the master's menu for a second, the promotion it sends, and a whisper.
    CGuildMemberPanel& members = guild->GetMemberPanel();
    game.Click(tab(2));
    ASSERT_TRUE(members.IsVisible());
    const auto& memberRows = guild->Get<CGUIListView>(300 + CGuildMemberPanel::List);
    ASSERT_TRUE(game.StepUntil([&] { return memberRows.GetRowCount() == 10; }));
    EXPECT_EQ(*memberRows.GetCellText(1, 1), "Brannoc");
    // The master's own row is the character that she is: a level 7 adept.
    EXPECT_EQ(*memberRows.GetCellText(0, 1), "Ilse");
    EXPECT_EQ(*memberRows.GetCellText(0, 3), "7");
    EXPECT_EQ(*memberRows.GetCellText(0, 4), "Adept");
    game.RightClick(memberRows, Row(1, 15));
    const auto& menu = guild->Get<CGUIListBox>(300 + CGuildMemberPanel::MemberMenu);
    ASSERT_TRUE(menu.IsVisible());
    EXPECT_EQ(members.GetMemberItems(), (std::array<bool, 6>{true, false, true, false, true, true}));
    game.Capture("guild_member_menu");
    game.Click(menu, Row(CGuildMemberPanel::MakeMaster, menu.GetRowHeight()));
    ASSERT_NE(FrontBox(), nullptr);
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharGuildCmd));
    CByteReader promotion = game.LastRequest().Reader();
    EXPECT_EQ(promotion.U32(), 77u);
    EXPECT_EQ(promotion.U32(), 7001u) << "Brannoc";
    EXPECT_EQ(promotion.U32(), 1u);
    promotion.Skip(27);
    EXPECT_EQ(promotion.U16(), 6);

    // The server's answer gives Brannoc his rank, and only then the rows stand for the next click.
    ASSERT_TRUE(game.StepUntil([&] { return members.GetMemberRank(7001) == 1; })) << "the promotion was not answered";
    ASSERT_TRUE(game.StepUntil([&] { return memberRows.GetRowCount() == 10; }));
    game.RightClick(memberRows, Row(2, 15));
    ASSERT_TRUE(menu.IsVisible());
    game.Click(menu, Row(CGuildMemberPanel::Whisper, menu.GetRowHeight()));
    CChatDlg* chat = GetChatDlg();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->GetInputEdit().GetText(), "/s Corra ");
    chat->GetInputEdit().SetText("");

    // The rights: the master opens a right to rank 3, and saving sends it.
    CGuildInfoDlg& rights = guild->GetInfoDlg();
    game.Click(guild->Get<CGUIObject>(300 + CGuildMemberPanel::Rights));
    ASSERT_TRUE(rights.IsVisible());
    auto& firstBox = rights.Get<CGUICheckBox>(CGuildInfoDlg::kFirstBoxes[0]);
    EXPECT_FALSE(firstBox.IsChecked()) << "the server's rights are 2";
    game.Click(firstBox);
    game.Step();
    EXPECT_TRUE(firstBox.IsChecked());
    game.Capture("guild_rights_window");
    game.Click(rights.Get<CGUIObject>(CGuildInfoDlg::kSave));
    ASSERT_TRUE(game.WaitForRequest(Command::CharMyGuildInfo));
    CByteReader saved = game.LastRequest().Reader();
    saved.Skip(4);
    EXPECT_EQ(saved.U8(), 3);
    EXPECT_EQ(saved.U8(), 2);
    EXPECT_FALSE(rights.IsVisible());
    ASSERT_TRUE(game.StepUntil([] { return GetOwnGuildRight(0) == 3; }));

    // During the war, joining it asks first, and the answer sends the request of the join.
    std::array<WarRecord, kWarKindCount> wars{};
    wars[0] = {.present = true, .state = 3, .seconds = 600};
    CWarState::GetInstance().Update(1, wars);
    ASSERT_TRUE(CWarState::GetInstance().IsWarTime());
    ASSERT_TRUE(game.StepUntil([] { return CMessageBoxMgr::GetInstance().GetCount() == 0; }));
    const size_t joinsBefore = game.Server().Requests(Command::CharCastleNotice).size();
    game.Click(guild->Get<CGUIObject>(300 + CGuildMemberPanel::EnterWar));
    ASSERT_NE(FrontBox(), nullptr);
    game.Step(3);
    EXPECT_EQ(game.Server().Requests(Command::CharCastleNotice).size(), joinsBefore) << "nothing before the answer";
    ASSERT_TRUE(game.ClickBoxButton(MessageBoxControl::kFirstFree));
    ASSERT_TRUE(game.WaitForRequest(Command::CharCastleNotice));
    CByteReader join = game.LastRequest().Reader();
    EXPECT_EQ(join.U32(), test::CScenario::Network().ownCharacterId);
    EXPECT_EQ(join.U8(), 1) << "the second kind of war flag";
    EXPECT_EQ(join.U8(), 1) << "joining";
    wars[0] = {.present = true, .state = 0};
    CWarState::GetInstance().Update(1, wars);

    // The affiliates, the pending one grey.
    CGuildPanel4& affiliates = guild->GetAffiliatePanel();
    game.Click(tab(3));
    ASSERT_TRUE(affiliates.IsVisible());
    const auto& affiliateRows = guild->Get<CGUIListView>(400 + CGuildPanel4::List);
    ASSERT_TRUE(game.StepUntil([&] { return affiliateRows.GetRowCount() == 3; }));
    EXPECT_EQ(affiliateRows.GetListRow(2)->GetCellColor(1), 0xFF808080u);
    EXPECT_EQ(affiliateRows.GetListRow(0)->GetCellColor(1), 0xFFFFFFFFu);
    game.Step(2);
    game.Capture("guild_affiliates");
}
} // namespace
