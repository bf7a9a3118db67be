#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "common/base/Clock.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
TEST(ReturnToCharacterSelect, PausesThenLogsInAgainAsAReentry)
{
    test::CScenario game;
    game.ReachCharacterSelect();
    ASSERT_EQ(game.LastRequest().Body().size(), 9u);
    EXPECT_EQ(game.LastRequest().Body()[8], 0);

    const uint32_t before = TickCount();
    GetGameData().ReturnToCharacterSelect();
    EXPECT_GE(TickCount() - before, 3000u);
    EXPECT_EQ(GetGameData().account.relogin, 1);

    ASSERT_TRUE(game.WaitForRequest(Command::UserLogin));
    const Bytes body = game.LastRequest().Body();
    ASSERT_EQ(body.size(), 9u);
    EXPECT_EQ(body[8], 1);
}
} // namespace
