#pragma once

// The game state and the network data, with a game link to the stand-in server, for the requests they send.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/net/ClientSocket.h"
#include "tools/standin/Server.h"

#include <gtest/gtest.h>

namespace test
{
class CGameLinkHarness
{
public:
    CGameLinkHarness();
    ~CGameLinkHarness();
    CGameLinkHarness(const CGameLinkHarness&) = delete;
    CGameLinkHarness& operator=(const CGameLinkHarness&) = delete;

    /// Sends a request that always goes out, and waits for it: whatever was sent before it has arrived by then.
    void Flush();
    std::vector<standin::Request> Requests(Command command) const { return server.Requests(command); }
    /// Installs `creatures` with the own character in it, its record and the name "Tester". The caller uninstalls.
    void AddOwnCharacter(CCreatureManager& creatures);

    standin::CServer server;
    CClientSocket& socket;
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
};

class GameLinkFixture : public testing::Test, public CGameLinkHarness
{
};
} // namespace test
