/*
 * Connects a minimal game link and flushes it. The link takes the game slot when it opens,
 * releases the command of each packet it gets and leaves the slot when it closes.
 * OpenQuietGameLink must run before FlushGameLink, which sends over the game link.
 */
#include "tests/support/link/QuietGameLink.h"

#include "client/net/protocol/EntryPackets.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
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

bool OpenQuietGameLink(CClientSocket& socket)
{
    auto link = std::make_unique<CQuietGameLink>();
    // Ownership moves into Connect, so this pointer is kept just to compare with the slot's
    // holder.
    const CServerLink* opened = link.get();
    if (!socket.Connect(LoopbackAddress().c_str(), standin::PortOf(standin::Service::Game), std::move(link)))
        return false;
    return WaitUntil([&] {
        socket.Update();
        return socket.GetHandler(LinkSlot::Game) == opened;
    });
}

void FlushGameLink(const standin::CServer& server)
{
    // Counted before sending, so that logout requests from earlier flushes do not end the wait.
    const size_t before = server.Requests(Command::CharLogout).size();
    ASSERT_TRUE(SendCharLogout(GameLink(), kFlushMarker));
    ASSERT_TRUE(WaitUntil([&] { return server.Requests(Command::CharLogout).size() > before; }));
}
} // namespace test
