#include "tests/client/core/world/WorldLinkFixture.h"

#include "client/gamedata/GameTables.h"
#include "client/net/protocol/EntryPackets.h"
#include "tests/support/Environment.h"

namespace test
{
namespace
{
/// Takes the game slot as the game's own link does, and reads nothing.
class CQuietGameLink : public CServerLink
{
public:
    bool OnOpen(int) override
    {
        CClientSocket::GetInstance()->SetHandler(*this, LinkSlot::Game);
        return true;
    }
    bool OnDispatch(ByteView packet, const PeerAddress&) override
    {
        CClientSocket::ReleaseCommand(Command{packet[1]});
        return true;
    }
    void OnClose() override { CClientSocket::GetInstance()->ClearHandler(*this, LinkSlot::Game); }
};

constexpr CreatureId kFlushMarker = 0xF1F1F1F1;
} // namespace

WorldLinkTest::WorldLinkTest() : server(LoopbackAddress(), {}), socket(CClientSocket::CreateInstance())
{
    SetGameData(&game);
    SetNetworkData(&network);
    SetCreatureMgr(&creatures);
    SetSocialRequestState(&social);
    network.ownCharacterId = kOwnId;
    EXPECT_TRUE(LoadGameTables(SampleInstall(), "ENG"));
    auto link = std::make_unique<CQuietGameLink>();
    const CServerLink* opened = link.get();
    EXPECT_TRUE(socket.Connect(LoopbackAddress().c_str(), PortOf(standin::Service::Game), std::move(link)));
    EXPECT_TRUE(WaitUntil([&] {
        socket.Update();
        return socket.GetHandler(LinkSlot::Game) == opened;
    }));
    server.WaitForClient(standin::Service::Game);
}

WorldLinkTest::~WorldLinkTest()
{
    CClientSocket::DestroyInstance();
    UnloadGameTables();
    SetSocialRequestState(nullptr);
    SetCreatureMgr(nullptr);
    SetNetworkData(nullptr);
    SetGameData(nullptr);
}

void WorldLinkTest::Flush()
{
    const size_t before = server.Requests(Command::CharLogout).size();
    ASSERT_TRUE(SendCharLogout(GameLink(), kFlushMarker));
    ASSERT_TRUE(WaitUntil([&] { return server.Requests(Command::CharLogout).size() > before; }));
}

TAVCreature& WorldLinkTest::MakeOwnCreature(const CVector3& position)
{
    TAVCreature* own = creatures.AddCreatureData(kOwnId, position).creature;
    EXPECT_NE(own, nullptr);
    creatures.SetControlledCreature(own);
    return *own;
}
} // namespace test
