#include "tests/client/core/world/WorldLinkFixture.h"

#include "client/gamedata/GameTables.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"

namespace test
{
UnlinkedWorldFixture::UnlinkedWorldFixture(standin::CResponders responders)
    : server(LoopbackAddress(), std::move(responders)), socket(CClientSocket::CreateInstance())
{
    SetGameData(&game);
    SetNetworkData(&network);
    SetCreatureMgr(&creatures);
    SetSocialRequestState(&social);
    EXPECT_TRUE(LoadGameTables(SampleInstall(), "ENG"));
}

UnlinkedWorldFixture::~UnlinkedWorldFixture()
{
    // The globals are cleared here, before the members they point to are destroyed; the socket
    // goes first, while all of them are still installed.
    CClientSocket::DestroyInstance();
    UnloadGameTables();
    SetSocialRequestState(nullptr);
    SetCreatureMgr(nullptr);
    SetNetworkData(nullptr);
    SetGameData(nullptr);
}

WorldLinkFixture::WorldLinkFixture() : UnlinkedWorldFixture({})
{
    network.ownCharacterId = kOwnId;
    EXPECT_TRUE(OpenQuietGameLink(socket));
    // Returns only once the server has the client, so a test's first request finds the link in
    // place.
    server.WaitForClient(standin::Service::Game);
}

void WorldLinkFixture::Flush()
{
    FlushGameLink(server);
}

TAVCreature& WorldLinkFixture::MakeOwnCreature(const CVector3& position)
{
    TAVCreature* own = creatures.AddCreatureData(kOwnId, position).creature;
    EXPECT_NE(own, nullptr);
    creatures.SetControlledCreature(own);
    return *own;
}
} // namespace test
