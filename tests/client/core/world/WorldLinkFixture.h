#pragma once

// The game state, the network data and the creature registry of a player in the world, with a game link to the
// stand-in server for the requests that they send, and the sample world for what they show.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/ClientSocket.h"
#include "common/base/ManualClock.h"
#include "tests/support/world/TestWorld.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

namespace test
{
/// The state installed as the program's, with the game tables loaded, before any link: the stand-in answers with
/// `responders`.
class WorldStateTest : public testing::Test
{
protected:
    explicit WorldStateTest(standin::CResponders responders);
    ~WorldStateTest() override;

    CManualClock clock;
    CTestWorld world;
    standin::CServer server;
    CClientSocket& socket;
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    CCreatureManager creatures;
    CSocialRequestState social;
};

/// With a game link that reads nothing, for the requests that the player's actions send.
class WorldLinkTest : public WorldStateTest
{
protected:
    static constexpr CreatureId kOwnId = 0x01020304;

    WorldLinkTest();

    /// Sends a request that always goes out and waits for it, so that whatever was sent before has arrived.
    void Flush();
    std::vector<standin::Request> Requests(Command command) const { return server.Requests(command); }
    /// The player's own creature, at that place in world units.
    TAVCreature& MakeOwnCreature(const CVector3& position);
};
} // namespace test
