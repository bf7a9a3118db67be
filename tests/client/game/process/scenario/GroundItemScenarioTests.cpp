#include "client/core/GameData.h"
#include "client/net/protocol/Command.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kPileGold = 250;

TEST(GroundItemScenario, EPicksUpTheGoldLyingNearThePlayerAndThePileGoes)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CGameData& data = test::CScenario::Game();

    // The stand-in lays the pile down a few steps away once the character reports where it stands.
    ASSERT_TRUE(game.StepUntil([&] { return !data.GetFieldItems().empty(); }));
    const uint32_t gold = data.status.character.gold;
    game.Step(2);
    EXPECT_EQ(game.Server().Requests(Command::CharPickUp).size(), 0u) << "nothing is taken before the key";

    game.HoldKey('E');
    game.Step(2);
    game.ReleaseKey('E');
    ASSERT_TRUE(game.WaitForRequest(Command::CharPickUp));
    ASSERT_TRUE(game.StepUntil([&] { return data.GetFieldItems().empty(); }));
    EXPECT_EQ(data.status.character.gold, gold + kPileGold);
}
} // namespace
