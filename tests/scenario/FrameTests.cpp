/*
 * Runs a whole client frame by frame and checks what its frames do with the answer words in the
 * game data, and how the closing and logout counts run out or stop. Each test builds its own
 * CScenario, takes it to the login or into the world, then writes an answer word, posts a window
 * message, types or clicks. Nothing is handled until a frame runs, so a Step, StepUntil or
 * WaitForRequest stands between a cause and its check. Long waits are made by advancing the
 * scenario's clock first and stepping afterwards.
 */
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "common/base/ByteReader.h"
#include "tests/support/Hex.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using test::CScenario;

TEST(Frame, OneAnswerIsHandledPerFrameInTheTablesOrder)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    AnswerWords& answers = CScenario::Game().answers;
    answers.quitNotice = 1;
    // Both answers wait before the same frame, so the check after one step shows the order: the
    // class change is back at 0 while the quit notice still holds its 1.
    answers.classChange = 20;
    game.Step();
    EXPECT_EQ(answers.classChange, 0) << "the class change comes first";
    EXPECT_EQ(answers.quitNotice, 1);
    EXPECT_FALSE(game.HasQuit());
    game.Step(2);
    EXPECT_TRUE(game.HasQuit()) << "any answer to the quit notice ends the client";
}

TEST(Frame, TakingOverTheAccountLogsInAgainFifteenSecondsLater)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));

    CScenario::Game().answers.loginTakeOver = 10;
    game.Step();
    EXPECT_EQ(game.App().GetLoginFlags() & 0x2000, 0x2000);
    // 14000 ms stay short of the limit, and the 1100 ms further down bring the total to 15100,
    // just past it. Requests still lists the first login, so a size of 1 means that no second one
    // was sent.
    game.Clock().Advance(14000);
    game.Step();
    EXPECT_EQ(game.Server().Requests(Command::AuthAccount).size(), 1u) << "not before 15 seconds";
    game.Clock().Advance(1100);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
    CByteReader in = game.LastRequest().Reader();
    // The flags follow the 24 bytes of the account name, the 36 of the password digest and 12
    // more, at offset 72.
    in.Skip(24 + 36 + 12);
    EXPECT_EQ(in.U16() & 0x2000, 0x2000);
}
TEST(Frame, AnAcceptedSaleSendsTheKeptItemAndARefusalForgetsIt)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    AnswerWords& answers = CScenario::Game().answers;
    // Each byte of the two values differs, so the body below shows their place and order: 0x1234
    // goes out as 34 12 00 00 and 0x0123 as 23 01. The leading 89 13 is 0x1389, character 5001.
    answers.tradeItemPartner = 0x1234;
    answers.tradeItemPos = 0x0123;
    answers.tradeItem = 10;
    ASSERT_TRUE(game.WaitForRequest(Command::CharTradeItem));
    // Own character, partner, kind 2 (sale), no prototype, the kept place, no target, one piece, no payment, no item.
    EXPECT_EQ(test::ToHex(game.LastRequest().Body()), "89 13 00 00 34 12 00 00 02 00 00 23 01 00 00 01 00 00 00 00");
    EXPECT_EQ(answers.tradeItem, 0);
    EXPECT_EQ(answers.tradeItemPartner, 0x1234u) << "a sale keeps what it sold";

    // In this word 10 accepts, 20 refuses and 1 closes the box. The close is tried before the
    // refusal, because the refusal clears the partner and the place that the close must leave
    // alone.
    answers.tradeItem = 1;
    game.Step();
    EXPECT_EQ(answers.tradeItemPartner, 0x1234u) << "closing the box is no refusal";
    answers.tradeItem = 20;
    game.Step();
    EXPECT_EQ(answers.tradeItem, 0);
    EXPECT_EQ(answers.tradeItemPartner, 0u);
    EXPECT_EQ(answers.tradeItemPos, 0u);
}

TEST(Frame, AnAcceptedDropOfTheKeptItemDropsTheFirstWaitingItem)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    AnswerWords& answers = CScenario::Game().answers;
    // The count is the last byte read from the request, and it is cleared together with the answer
    // once the request is out.
    answers.dropKeptCount = 3;
    answers.dropKept = 10;
    ASSERT_TRUE(game.WaitForRequest(Command::CharPullDown));
    CByteReader in = game.LastRequest().Reader();
    EXPECT_EQ(in.U32(), CScenario::Network().ownCharacterId);
    EXPECT_EQ(in.U16(), 0x000B) << "the first item of the temporary inventory";
    EXPECT_EQ(in.U8(), 3);
    EXPECT_EQ(answers.dropKept, 0);
    EXPECT_EQ(answers.dropKeptCount, 0);
    EXPECT_EQ(CScenario::Game().requests.pullDown, 1);
}

TEST(Frame, ClosingTheWindowInTheWorldCountsDownFifteenSeconds)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    PostMessageA(game.App().GetWindow(), WM_CLOSE, 0, 0);
    // PostMessageA only queues the message, so the client needs a frame to take it before the
    // count can be seen.
    game.Step();
    EXPECT_FALSE(game.HasQuit());
    EXPECT_GT(CScenario::Game().countdowns.quit, 14000);
    // The clock moves second by second with a frame after each, so that the client passes through
    // the seconds one at a time, among them the one whose chat line is looked for below.
    for (int second = 0; second < 14; ++second)
    {
        game.Clock().Advance(1000);
        game.Step();
    }
    EXPECT_FALSE(game.HasQuit()) << "not before 15 seconds";
    const auto& history = GetChatDlg()->GetHistory();
    EXPECT_TRUE(std::ranges::any_of(history, [](const CChatHistoryRecord& record) {
        return std::string_view(record.text) == "Closing in 10 s unless you move.";
    }));
    game.Clock().Advance(1000);
    // The fifteenth second has passed, but the quit may take more than one frame, so the test
    // steps until it shows.
    ASSERT_TRUE(game.StepUntil([&] { return game.HasQuit(); }));
    EXPECT_EQ(game.ExitCode(), 0);
}
} // namespace

namespace
{
/// In the world with no box open, the character running over the open ground ahead, between the windows at the top and
/// the chat below.
void RunInTheWorld(CScenario& game)
{
    // A failed ASSERT returns from this function alone, which has to be void for it. Callers wrap
    // the call in ASSERT_NO_FATAL_FAILURE so that they stop too.
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    const TAVCreature& own = *GetCreatureMgr().GetControlledCreature();
    game.ClickThroughSystem(400, 150);
    // The run must have begun before the caller acts: a character that never ran would pass the
    // later check that it no longer runs.
    ASSERT_TRUE(game.StepUntil([&] { return own.channels.lower == CreatureAction::Run; }));
    game.Step(5);
}

// A close while the character runs ends the run, so that the count that the close starts is not stopped at once by
// what the player did before it: the game closes fifteen seconds later as it says.
TEST(Frame, ClosingTheWindowWhileRunningStopsTheRunAndClosesAfterTheCount)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(RunInTheWorld(game));
    const TAVCreature& own = *GetCreatureMgr().GetControlledCreature();

    PostMessageA(game.App().GetWindow(), WM_CLOSE, 0, 0);
    game.Step(5);
    EXPECT_NE(own.channels.lower, CreatureAction::Run) << "the close ends the run";
    EXPECT_GT(CScenario::Game().countdowns.quit, 14000) << "and the count runs";
    for (int second = 0; second < 15 && !game.HasQuit(); ++second)
    {
        game.Clock().Advance(1000);
        game.Step();
    }
    // The clock is not advanced here. These frames only give a count that is already over the
    // chance to end the client.
    for (int frame = 0; frame < 30 && !game.HasQuit(); ++frame)
        game.Step();
    EXPECT_TRUE(game.HasQuit()) << "fifteen seconds after the close";
    EXPECT_EQ(game.ExitCode(), 0);
}
} // namespace

namespace
{
// "/kill" typed while the character runs ends the run as a close does, so that the logout count runs out; the server
// then ends the game link, and with it the game.
TEST(Frame, KillTypedWhileRunningStopsTheRunAndLogsOutAfterTheCount)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(RunInTheWorld(game));
    const TAVCreature& own = *GetCreatureMgr().GetControlledCreature();

    game.Say("/kill");
    game.Step(5);
    EXPECT_NE(own.channels.lower, CreatureAction::Run) << "the command ends the run";
    EXPECT_GT(CScenario::Game().countdowns.logout, 14000) << "and the count runs";
    // The loop watches the count and not HasQuit, since the end of this count sends a logout
    // request and the client quits only after the server has acted on it.
    for (int second = 0; second < 15 && CScenario::Game().countdowns.logout > 0; ++second)
    {
        game.Clock().Advance(1000);
        game.Step();
    }
    ASSERT_TRUE(game.WaitForRequest(Command::CharLogout)) << "fifteen seconds after the command";
    ASSERT_TRUE(game.StepUntil([&] { return game.HasQuit(); })) << "the server ends the link at the logout";
}
} // namespace

namespace
{
// Compares whole lines and searches the entire history, so an old record counts as well. A test
// that wants a new line first checks that it is absent.
bool ChatHolds(std::string_view line)
{
    const auto& history = GetChatDlg()->GetHistory();
    return std::ranges::any_of(history, [&](const CChatHistoryRecord& record) { return record.text == line; });
}

// A walk during the closing count stops it, and the chat, which counted the seconds, says that it stopped.
TEST(Frame, AWalkDuringTheClosingCountStopsItAndTheChatSaysSo)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    ASSERT_TRUE(game.StepUntil([] { return !CMessageBoxMgr::GetInstance().IsAnyOpen(); }));
    PostMessageA(game.App().GetWindow(), WM_CLOSE, 0, 0);
    game.Step(5);
    ASSERT_GT(CScenario::Game().countdowns.quit, 14000);
    EXPECT_FALSE(ChatHolds("The count has stopped."));

    game.ClickThroughSystem(400, 150);
    // A stopped count reads 0, as one that has run out would, so the end of the test also checks
    // that the client has not quit.
    ASSERT_TRUE(game.StepUntil([] { return CScenario::Game().countdowns.quit == 0; })) << "the walk goes on counting";
    game.Step(2);
    EXPECT_TRUE(ChatHolds("The count has stopped."));
    // 16 seconds are more than a full count, so a count that still ran unseen would end the client
    // here.
    game.Clock().Advance(16000);
    game.Step(5);
    EXPECT_FALSE(game.HasQuit());
}
} // namespace
