#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "common/base/digest/PasswordDigest.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
TEST(LoginScenario, ReachesTheLoginWindowAndSendsTheAccountLogin)
{
    test::CScenario game;
    game.ReachLogin();
    EXPECT_EQ(game.LauncherCloseCount(), 1);
    RECT frame{};
    GetWindowRect(game.App().GetWindow(), &frame);
    EXPECT_EQ(frame.right - frame.left, 806);
    EXPECT_EQ(frame.bottom - frame.top, 632);
    game.Capture("scenario-login");

    game.Type(game.LoginId(), "Tester");
    game.Type(game.LoginPassword(), "secret");
    game.Key(VK_RETURN);
    ASSERT_TRUE(game.WaitForRequest(Command::AuthAccount));
    const standin::Request& login = game.LastRequest();
    EXPECT_EQ(login.packet.size(), 86u);
    CByteReader in = login.Reader();
    EXPECT_EQ(in.FixedText(24), "tester");
    EXPECT_EQ(in.FixedText(36), DigestLoginPassword("secret"));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Network().account.accountId == 1001; }));
}
} // namespace

namespace
{
TEST(LoginScenario, TheFirstServerLeadsToTheCharacterSelect)
{
    test::CScenario game;
    game.ReachCharacterSelect();
    const standin::Request& login = game.LastRequest();
    CByteReader in = login.Reader();
    EXPECT_EQ(in.U32(), 1001u) << "UserLogin carries the account";
    EXPECT_EQ(test::CScenario::Game().characterSelect.slots[0].profile.name, "Rowan");
    game.Step(30);
    game.Capture("scenario-charselect");
}
} // namespace
