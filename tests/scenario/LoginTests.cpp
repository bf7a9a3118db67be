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
    // The frame around it is the system's; the client area is the back buffer's.
    RECT area{};
    GetClientRect(game.App().GetWindow(), &area);
    EXPECT_EQ(area.right, 800);
    EXPECT_EQ(area.bottom, 600);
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
