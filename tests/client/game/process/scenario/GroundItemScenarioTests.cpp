#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/protocol/Command.h"
#include "tests/support/graphics/Pixels.h"
#include "tests/support/scenario/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kPileGold = 250;

/// Takes up what lies near with E, and waits until it has gone from the ground.
void TakeUpWithE(test::CScenario& game)
{
    game.HoldKey('E');
    game.Step(2);
    game.ReleaseKey('E');
    ASSERT_TRUE(game.WaitForRequest(Command::CharPickUp));
    ASSERT_TRUE(game.StepUntil([] { return test::CScenario::Game().GetFieldItems().empty(); }));
}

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

    ASSERT_NO_FATAL_FAILURE(TakeUpWithE(game));
    EXPECT_EQ(data.status.character.gold, gold + kPileGold);
}

TEST(GroundItemScenario, ThePileForgottenWhileTheCharacterRanFarOffLiesThereAgainWhenHeComesBack)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(game.StepUntil([&] { return !data.GetFieldItems().empty(); }));
    const CVector3 pile = data.GetFieldItems().front().position;
    const auto own = [] {
        TAVCreature* creature = GetCreatureMgr().GetControlledCreature();
        return creature ? creature->GetPosition() : CVector3{};
    };
    const CVector3 start = own();

    // W runs off, out of the cells round the pile, which the client then forgets; S walks back the same way. Only the
    // time of the runs matters, so their frames are long.
    game.HoldKey('W');
    ASSERT_TRUE(game.StepUntilInLongFrames([&] { return data.GetFieldItems().empty(); }))
        << "the pile was never out of reach";
    game.Step(20);
    game.ReleaseKey('W');
    game.Step(5);
    game.HoldKey('S');
    const bool back = game.StepUntilInLongFrames([&] {
        const CVector3 at = own();
        return std::hypot(at.x - start.x, at.z - start.z) < 150.0f;
    });
    game.ReleaseKey('S');
    ASSERT_TRUE(back) << "the character did not come back";
    ASSERT_TRUE(game.StepUntil([&] { return !data.GetFieldItems().empty(); })) << "the pile is not there again";
    const CVector3 again = data.GetFieldItems().front().position;
    EXPECT_LT(std::hypot(again.x - pile.x, again.z - pile.z), 1.0f) << "the pile lies elsewhere";

    const uint32_t gold = data.status.character.gold;
    ASSERT_NO_FATAL_FAILURE(TakeUpWithE(game));
    EXPECT_EQ(data.status.character.gold, gold + kPileGold);
}

TEST(GroundItemScenario, TheGlowOverTheGoldInReachLiesOnThePileAndGoesWithIt)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(game.ReachWorld());
    CGameData& data = test::CScenario::Game();
    ASSERT_TRUE(game.StepUntil([&] { return !data.GetFieldItems().empty(); }));
    const CVector3 pile = data.GetFieldItems().front().position;
    game.Step(10);
    const Image lit = game.Capture("ground-item-lit");
    CVector3 ground;
    ASSERT_TRUE(BaseGraphicsLayer::ProjectToScreen({pile.x, CTerrain::GetInstance().GetHeight(pile), pile.z}, ground))
        << "the pile, two steps from the character, is out of sight";

    ASSERT_NO_FATAL_FAILURE(TakeUpWithE(game));
    game.Step(10);
    const Image bare = game.Capture("ground-item-taken");

    // The glow is what shines bright and warm in the first frame and not in the second, in the part of the screen from
    // well over the pile to just under it; the plants that sway in the wind change elsewhere.
    const auto brightness = [](uint32_t color) { return (color >> 16 & 0xFF) + (color >> 8 & 0xFF) + (color & 0xFF); };
    size_t glowing = 0;
    double sumX = 0;
    double sumY = 0;
    const auto left = static_cast<uint32_t>(std::max(0.0f, ground.x - 60));
    const auto top = static_cast<uint32_t>(std::max(0.0f, ground.y - 200));
    for (uint32_t y = top; y < lit.height && y < ground.y + 40; ++y)
    {
        for (uint32_t x = left; x < lit.width && x < ground.x + 60; ++x)
        {
            const uint32_t before = lit.At(x, y);
            const uint32_t red = before >> 16 & 0xFF;
            const uint32_t blue = before & 0xFF;
            if (red < 200 || red < blue + 60 || brightness(before) < brightness(bare.At(x, y)) + 120)
                continue;
            ++glowing;
            sumX += x;
            sumY += y;
        }
    }
    ASSERT_GT(glowing, 20u) << "no glow lit the pile";
    EXPECT_NEAR(sumX / static_cast<double>(glowing), ground.x, 20) << "the glow stands beside the pile";
    EXPECT_NEAR(sumY / static_cast<double>(glowing), ground.y, 20) << "the glow floats over the pile, not on it";
}
} // namespace
