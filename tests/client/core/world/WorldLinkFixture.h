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
/// The state installed as the program's, with the game tables loaded and the stand-in answering with `responders`, but
/// no link open yet: for a test that opens the game's own link.
class UnlinkedWorldFixture : public testing::Test
{
protected:
    explicit UnlinkedWorldFixture(standin::CResponders responders);
    ~UnlinkedWorldFixture() override;

    CManualClock clock;
    CTestWorld world;
    standin::CServer server;
    CClientSocket& socket;
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    CCreatureManager creatures;
    CSocialRequestState social;
};

/// The same with a game link open that reads nothing, for the requests that the player's actions send.
class WorldLinkFixture : public UnlinkedWorldFixture
{
protected:
    static constexpr CreatureId kOwnId = 0x01020304;

    WorldLinkFixture();

    /// Sends a request that always goes out and waits for it, so that whatever was sent before has arrived.
    void Flush();
    std::vector<standin::Request> Requests(Command command) const { return server.Requests(command); }
    /// The player's own creature, at that place in world units.
    TAVCreature& MakeOwnCreature(const CVector3& position);
};
} // namespace test
