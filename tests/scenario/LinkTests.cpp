#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/charselect/SelectRequests.h"
#include "common/base/ByteWriter.h"
#include "tests/support/scenario/Boxes.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/AuthState.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using test::CScenario;

// Must run before the request that it is to influence. An entry of 0 is a closed channel: {0, 0,
// 0, 500, 0} leaves only index 3 open, {300, 0, 700, 0, 0} leaves two. The lock is held until the
// function returns, so the server's state is written under it.
void SetChannels(CScenario& game, std::array<uint16_t, 5> channels)
{
    const auto lock = game.Server().Lock();
    game.Server().State<standin::AuthState>().channels = channels;
}

TEST(AuthLinkScenario, OneOpenChannelHandsOverToTheGameServer)
{
    CScenario game;
    // The world itself is not this test's: the character login goes unanswered.
    game.Server().Ignore(standin::Service::Game, Command::CharLogin);
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    SetChannels(game, {0, 0, 0, 500, 0});
    CScenario::Game().characterSelect.selectedSlot = 0;
    ASSERT_TRUE(RequestCharSelect(5001));
    ASSERT_TRUE(game.WaitForRequest(Command::CharServerZone));
    CByteReader zone = game.LastRequest().Reader();
    EXPECT_EQ(zone.U16(), 3) << "the fourth channel's index";
    EXPECT_EQ(game.LastRequest().service, standin::Service::Auth);

    // Remembers the box across frames, since one that showed only between two requests would be
    // gone by the final check.
    bool lostBox = false;
    ASSERT_TRUE(game.StepUntil([&] {
        lostBox = lostBox || test::FrontBoxSays(1501);
        return !game.Server().Requests(Command::CharLogin).empty();
    }));
    // The request has already arrived; this wait makes it the one that LastRequest returns, in
    // place of the zone request read above.
    ASSERT_TRUE(game.WaitForRequest(Command::CharLogin));
    CByteReader login = game.LastRequest().Reader();
    EXPECT_EQ(login.U32(), 1001u);
    EXPECT_EQ(login.U32(), 5001u);
    EXPECT_EQ(login.U32(), CScenario::Network().account.userId);
    game.Step(5);
    EXPECT_FALSE(lostBox || test::FrontBoxSays(1501)) << "the client closed the authentication link itself";
    EXPECT_FALSE(game.HasQuit());
}

TEST(AuthLinkScenario, SeveralOpenChannelsAreOfferedAndNoneIsRefused)
{
    CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
    SetChannels(game, {300, 0, 700, 0, 0});
    ASSERT_TRUE(RequestCharSelect(5001));
    ASSERT_TRUE(game.StepUntil([] {
        const CChoiceListDlg* channels = CChoiceListDlg::GetInstance();
        return channels && channels->IsVisible();
    }));
    EXPECT_EQ(CScenario::Network().zone.openChannels, 2);
    // With two channels open the client asks for no zone until the player has chosen one.
    EXPECT_TRUE(game.Server().Requests(Command::CharServerZone).empty());
    game.Capture("scenario-channels");

    // The list from the first request is hidden, and the same character is asked for again with
    // every channel closed, which brings a box instead of a list.
    CChoiceListDlg::GetInstance()->Show(false);
    SetChannels(game, {0, 0, 0, 0, 0});
    ASSERT_TRUE(RequestCharSelect(5001));
    ASSERT_TRUE(game.StepUntil([] { return test::FrontBoxSays(482); }));
}

TEST(AuthLinkScenario, ALostLinkEndsTheClientWithItsBox)
{
    struct Case
    {
        standin::Service service;
        int text;
    };
    // A lost link ends the client, so each case starts a new scenario. The first loses the
    // authentication link at the login window, the second the game link after the character login
    // was sent.
    for (const Case c : {Case{standin::Service::Auth, 1501}, Case{standin::Service::Game, 1540}})
    {
        CScenario game;
        game.Server().Ignore(standin::Service::Game, Command::CharLogin);
        if (c.service == standin::Service::Auth)
            ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
        else
        {
            ASSERT_NO_FATAL_FAILURE(game.ReachCharacterSelect());
            SetChannels(game, {100, 0, 0, 0, 0});
            CScenario::Game().characterSelect.selectedSlot = 0;
            ASSERT_TRUE(RequestCharSelect(5001));
            ASSERT_TRUE(game.WaitForRequest(Command::CharLogin));
        }
        game.Server().Client(c.service)->Close();
        // Kept from frame to frame, because the box need not be open any more in the frame in
        // which the client quits.
        bool shown = false;
        EXPECT_TRUE(game.StepUntil([&] {
            shown = shown || test::FrontBoxSays(c.text);
            return game.HasQuit();
        })) << c.text;
        EXPECT_TRUE(shown) << c.text;
    }
}

TEST(AuthLinkScenario, TheServerCanSkipTheServerChoiceOrAskForALaterLogin)
{
    CScenario game;
    game.Server().On(standin::Service::Auth, Command::AuthAccount,
                     [calls = std::make_shared<int>(0)](standin::CConnection& client, const standin::Request&) {
                         CByteWriter body;
                         body.U32(1001).U8(22).U8(0);
                         client.Send({.command = Command::AuthAccount,
                                      .body = body.Take(),
                                      .error = static_cast<uint16_t>((*calls)++ == 0 ? 42 : 0)});
                     });
    ASSERT_NO_FATAL_FAILURE(game.ReachLogin());
    // Set to a value other than 0 before the login, so that the 0 read from the second request
    // shows that the retry dropped the options.
    game.App().SetLoginFlags(0x1000);
    game.Type(game.LoginId(), "tester");
    game.Type(game.LoginPassword(), "secret");
    // Taken before the first request: a slow server can let the refusal and the wait come in the frames that look
    // for that request.
    const uint32_t before = TickCount();
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
    // Each wait takes a request that no earlier wait has taken, so this one is met only by a
    // second login.
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount)) << "error 42 logs in once more";
    EXPECT_GE(TickCount() - before, 5000u);
    CByteReader again = game.LastRequest().Reader();
    again.Skip(24 + 36 + 12);
    EXPECT_EQ(again.U16(), 0) << "without the login options";
    ASSERT_TRUE(game.WaitForRequest(Command::UserLogin)) << "group 22 goes straight to the user login";
    // The request for the server choice must be missing from the whole run, not just from the last
    // frames.
    EXPECT_TRUE(game.Server().Requests(Command::AuthUnifiedCharSelect).empty());
}
} // namespace
