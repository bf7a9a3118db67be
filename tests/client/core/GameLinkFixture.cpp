#include "tests/client/core/GameLinkFixture.h"

#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/net/protocol/EntryPackets.h"
#include "tests/support/Environment.h"

namespace test
{
namespace
{
/// Takes the game slot as the game's own link does.
class CTestGameLink : public CServerLink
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

CGameLinkHarness::CGameLinkHarness() : server(LoopbackAddress(), {}), socket(CClientSocket::CreateInstance())
{
    network.ownCharacterId = 0x01020304;
    auto link = std::make_unique<CTestGameLink>();
    const CServerLink* opened = link.get();
    EXPECT_TRUE(socket.Connect(LoopbackAddress().c_str(), PortOf(standin::Service::Game), std::move(link)));
    EXPECT_TRUE(WaitUntil([&] {
        socket.Update();
        return socket.GetHandler(LinkSlot::Game) == opened;
    }));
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
    const size_t before = server.Requests(Command::CharLogout).size();
    ASSERT_TRUE(SendCharLogout(GameLink(), kFlushMarker));
    ASSERT_TRUE(WaitUntil([&] { return server.Requests(Command::CharLogout).size() > before; }));
}
} // namespace test
