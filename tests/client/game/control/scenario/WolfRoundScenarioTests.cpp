// The village's wolves wander their rounds while the character walks about, and no round takes a wolf into the wall of
// a house, where its head would show through the wall.

#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "tests/client/game/control/scenario/Houses.h"
#include "tests/support/scenario/Scenario.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace
{
constexpr std::array<uint32_t, 3> kWolves{0x80010001, 0x80020001, 0x80030003};
/// How far a wolf's body reaches from the point it stands on: half its length and its head, and its back's height.
constexpr float kWolfReach = 45;
constexpr float kWolfBack = 35;
/// The steps of a whole round: each turns the wolf by 0.4 radians.
constexpr int kRoundSteps = 16;

/// The steps that each wolf has taken, as the stand-in counts its places.
class CStepCounter
{
public:
    explicit CStepCounter(test::CScenario& game) : m_game(game) { Update(); }

    void Update()
    {
        const auto lock = m_game.Server().Lock();
        for (const standin::WorldCreature& wolf : m_game.Server().State<standin::WorldState>().wolves)
        {
            auto [last, added] = m_places.try_emplace(wolf.id, wolf.position);
            if (!added && !(last->second == wolf.position))
            {
                last->second = wolf.position;
                ++m_steps[wolf.id];
            }
        }
    }
    int Fewest() const
    {
        int fewest = kRoundSteps * 100;
        for (const uint32_t wolf : kWolves)
            fewest = std::min(fewest, m_steps.contains(wolf) ? m_steps.at(wolf) : 0);
        return fewest;
    }

private:
    test::CScenario& m_game;
    std::map<uint32_t, CVector3> m_places;
    std::map<uint32_t, int> m_steps;
};

// He walks a few steps forth and back on the village square, so that the stand-in turns its world at each of his
// moves, until every wolf has walked its whole round. On every frame each wolf's body keeps clear of every house's
// walls. The round of the wolf by the inn used to cross the inn's front corner and the barrels before it.
TEST(WolfRound, NoWolfWalksIntoTheWallOfAHouse)
{
    test::CScenario game;
    ASSERT_NO_FATAL_FAILURE(test::ReachTheWorldWithThePointerOnTheGround(game));
    for (const uint32_t wolf : kWolves)
        ASSERT_TRUE(game.StepUntil([wolf] {
            const TAVCreature* creature = GetCreatureMgr().GetCreature(wolf);
            return creature && creature->GetModel();
        })) << std::hex
            << wolf;
    game.TapKey(VK_ESCAPE);
    ASSERT_TRUE(GetCharacterControl().keyboardInterface);

    CStepCounter steps(game);
    std::map<uint32_t, float> nearest;
    for (int frame = 0; frame < 6000 && steps.Fewest() <= kRoundSteps; ++frame)
    {
        // Forth a little, and back: S walks slowly.
        if (frame % 90 == 0)
        {
            game.ReleaseKey('S');
            game.HoldKey('W');
        }
        else if (frame % 90 == 20)
        {
            game.ReleaseKey('W');
            game.HoldKey('S');
        }
        game.Step();
        steps.Update();
        for (const uint32_t wolf : kWolves)
        {
            const TAVCreature* creature = GetCreatureMgr().GetCreature(wolf);
            if (!creature || !creature->GetModel())
                continue;
            const CVector3 back = creature->GetModel()->GetPosition() + CVector3{0, kWolfBack, 0};
            const float distance = test::NearestHouseTo(back, 300);
            const auto [least, added] = nearest.try_emplace(wolf, distance);
            if (!added)
                least->second = std::min(least->second, distance);
        }
    }
    game.ReleaseKey('W');
    game.ReleaseKey('S');

    ASSERT_GT(steps.Fewest(), kRoundSteps) << "a wolf did not walk its whole round";
    for (const uint32_t wolf : kWolves)
        EXPECT_GT(nearest[wolf], kWolfReach) << "wolf " << std::hex << wolf << " came into a house's wall";
}
} // namespace
