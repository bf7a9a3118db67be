/*
 * Connects the client socket to a local test server and sets up the player's own character for
 * tests that send requests.
 */
#include "tests/client/core/GameLinkFixture.h"

#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"

namespace test
{
CGameLinkHarness::CGameLinkHarness() : server(LoopbackAddress(), {}), socket(CClientSocket::CreateInstance())
{
    // Four different bytes make the byte order visible: request bodies carry this as 04 03 02 01.
    network.ownCharacterId = 0x01020304;
    EXPECT_TRUE(OpenQuietGameLink(socket));
    // Tests start only once the server has seen the connection.
    server.WaitForClient(standin::Service::Game);
}

CGameLinkHarness::~CGameLinkHarness()
{
    CClientSocket::DestroyInstance();
}

void CGameLinkHarness::AddOwnCharacter(CCreatureManager& creatures)
{
    SetCreatureMgr(&creatures);
    TAVCreature* own = creatures.AddCreatureData(network.ownCharacterId, {}).creature;
    creatures.SetControlledCreature(own);
    auto record = std::make_unique<CharData>();
    record->id = network.ownCharacterId;
    creatures.GetCharDataMgr().Add(std::move(record));
    game.status.character.profile.name = "Tester";
}

void CGameLinkHarness::Flush()
{
    FlushGameLink(server);
}
} // namespace test
