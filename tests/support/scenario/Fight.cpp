/*
 * Sends single-target attacks and steps the scenario until the player's character is dead.
 */
#include "tests/support/scenario/Fight.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CombatPackets.h"

#include <gtest/gtest.h>

namespace test
{
bool SwingAt(uint32_t target)
{
    CNetworkData& network = CScenario::Network();
    CharAttackRequest request{.attackerId = network.ownCharacterId};
    request.targets.count = 1;
    request.targets.ids[0] = target;
    return SendCharAttack(GameLink(), request);
}

void BittenToDeath(CScenario& game, uint32_t wolf)
{
    // Each round swings once and waits for hit points to drop below their value before the swing.
    // A character already at zero sends nothing.
    while (CScenario::Game().status.character.hitPoints > 0)
    {
        const uint16_t before = CScenario::Game().status.character.hitPoints;
        ASSERT_TRUE(SwingAt(wolf));
        ASSERT_TRUE(game.StepUntil([&] { return CScenario::Game().status.character.hitPoints < before; }));
    }
    const uint32_t own = CScenario::Network().ownCharacterId;
    // Zero hit points do not end the wait: the creature's own dead flag must be set too.
    ASSERT_TRUE(game.StepUntil([&] { return GetCreatureMgr().GetCreature(own)->motion.dead; }));
}
} // namespace test
