#include "client/net/ClientSocket.h"
#include "client/net/LoginRequests.h"
#include "client/net/NullEventHandler.h"
#include "common/net/framing/PacketHeader.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tools/standin/Server.h"

#include <gmock/gmock.h>
#include <set>

namespace
{
using standin::Service;
using testing::ElementsAre;

/// Does what the game's own links do for the connection object.
class CSlotLink : public CServerLink
{
public:
    explicit CSlotLink(LinkSlot slot) : m_slot(slot) {}

    bool OnOpen(int) override
    {
        CClientSocket::GetInstance()->SetHandler(*this, m_slot);
        return true;
    }

    bool OnDispatch(ByteView packet, const PeerAddress&) override
    {
        // Byte 1 of a packet is its command. Without this release a reply would leave its request
        // pending, and the conflicting commands would stay blocked.
        CClientSocket::ReleaseCommand(Command{packet[1]});
        return true;
    }

    void OnClose() override { CClientSocket::GetInstance()->ClearHandler(*this, m_slot); }

private:
    LinkSlot m_slot;
};

bool Send(uint8_t command)
{
    return GameLink().SendRequest({.command = Command{command}});
}

class ClientSocket : public testing::Test
{
protected:
    // Runs before the members are destroyed, so the client goes away while the server still
    // exists.
    ~ClientSocket() override { CClientSocket::DestroyInstance(); }

    standin::CConnection& Open(Service service, LinkSlot slot)
    {
        auto link = std::make_unique<CSlotLink>(slot);
        // Kept for comparison only, since the move below gives the link away.
        const CServerLink* opened = link.get();
        EXPECT_TRUE(socket.Connect(test::LoopbackAddress().c_str(), PortOf(service), std::move(link)));
        // Waits for this very link and not just for a filled slot, because some tests open a
        // second link while the first still holds the slot.
        EXPECT_TRUE(PumpUntil([&] { return socket.GetHandler(slot) == opened; }));
        return server.WaitForClient(service);
    }

    bool PumpUntil(const std::function<bool()>& condition)
    {
        // Update runs before each look at the condition, so the condition sees what that pass
        // delivered.
        return test::WaitUntil([&] {
            socket.Update();
            return condition();
        });
    }

    standin::CServer server{test::LoopbackAddress(), {}};
    CClientSocket& socket = CClientSocket::CreateInstance();
};

// Tries each of the 256 byte values as the pending command against all 256 as the next one.
TEST(CommandGate, BlocksExactlyTheConflictingCommands)
{
    const std::set<int> allItemCommands{17, 18, 19, 20, 21, 52, 53, 63, 184, 185};
    // Blocking is not symmetric: a pending 17 blocks 52, but a pending 52 blocks only 52 and 53,
    // so 17 may still go.
    std::map<int, std::set<int>> blockedBy{{52, {52, 53}}, {53, {53}}, {106, {106}}, {182, {182}}};
    for (const int command : {17, 18, 19, 20, 21, 63, 184, 185})
        blockedBy[command] = allItemCommands;
    const std::set<int> neverPending{11, 30, 89, 98};

    for (int pending = 0; pending <= 255; ++pending)
    {
        CCommandGate gate;
        const auto command = static_cast<Command>(pending);
        gate.MarkPending(command);
        EXPECT_EQ(gate.IsPending(command), pending < 220 && !neverPending.contains(pending)) << pending;

        std::set<int> blocked;
        for (int other = 0; other <= 255; ++other)
        {
            // Releasing some other command must not lift the mark, so this comes before the
            // question.
            if (other != pending)
                gate.Release(static_cast<Command>(other));
            if (gate.IsBlocked(static_cast<Command>(other)))
                blocked.insert(other);
        }
        // A command that is not listed gets an empty set from the map's operator[], which means
        // that it blocks nothing.
        EXPECT_EQ(blocked, blockedBy[pending]) << pending;
    }
}

TEST_F(ClientSocket, RequestReachesTheServerWithItsHeaderValues)
{
    Open(Service::Auth, LinkSlot::Auth);
    ASSERT_TRUE(AuthLink().SendRequest({Command::AuthAccount, 0x0201, 0x0403, test::Hex("AA BB CC")}));

    const standin::Request request = server.WaitForRequest(Command::AuthAccount);
    // The packet has 12 header bytes and 3 of body, 15 or 0x0F in all. The values 0x0201 and
    // 0x0403 go out low byte first, as 01 02 and 03 04.
    EXPECT_THAT(test::ToHex(request.packet), testing::MatchesRegex("FF 01 0F 80 0. 0. 02 00 01 02 03 04 AA BB CC"));
}

TEST_F(ClientSocket, PendingRequestHoldsConflictingOnesBackUntilItsReply)
{
    standin::CConnection& client = Open(Service::Game, LinkSlot::Game);
    EXPECT_TRUE(Send(17));
    EXPECT_FALSE(Send(18));
    EXPECT_FALSE(Send(52));
    EXPECT_TRUE(Send(11));
    EXPECT_TRUE(Send(13));

    client.Send({Command{17}});
    ASSERT_TRUE(PumpUntil([] { return !CClientSocket::IsCommandPending(Command{17}); }));
    // The order matters: a pending 52 lets 18 pass, while a pending 18 would hold 52 back.
    EXPECT_TRUE(Send(52));
    EXPECT_TRUE(Send(18));

    // 18 was sent last, so once it has arrived the earlier requests are in the list too.
    server.WaitForRequest(Command{18});
    std::vector<int> commands;
    for (const standin::Request& request : server.Requests())
        commands.push_back(request.header.command);
    // The test does not send the leading 89 itself. The refused tries of 18 and 52 are absent.
    EXPECT_THAT(commands, ElementsAre(89, 17, 11, 13, 52, 18));
}

TEST_F(ClientSocket, RefusedRequestLeavesNoMark)
{
    EXPECT_EQ(&GameLink(), &CNullEventHandler::GetInstance());
    EXPECT_FALSE(Send(17));

    Open(Service::Game, LinkSlot::Game);
    // One byte over the largest body. The refusal must come without a mark, or 17 would wait for a
    // reply that never comes.
    EXPECT_FALSE(GameLink().SendRequest({.command = Command{17}, .body = Bytes(kMaxPacketBodySize + 1)}));
    EXPECT_FALSE(CClientSocket::IsCommandPending(Command{17}));
}

TEST_F(ClientSocket, ClosingLinkRefusesRequestsUntilItLeavesItsSlot)
{
    Open(Service::Game, LinkSlot::Game);
    CServerLink& closing = GameLink();
    socket.CloseLink(LinkSlot::Game);

    // The close goes to the network thread first, so nothing sent now would reach the server.
    EXPECT_EQ(&GameLink(), &closing);
    EXPECT_FALSE(Send(17));
    EXPECT_FALSE(CClientSocket::IsCommandPending(Command{17}));

    Open(Service::Game, LinkSlot::Game);
    // 18 conflicts with 17, so its success also shows that the refused 17 left no mark.
    EXPECT_TRUE(Send(18));
}

TEST_F(ClientSocket, OldLinkLeavesItsSuccessorInTheSlotAndTheMarksStanding)
{
    Open(Service::Game, LinkSlot::Game);
    CServerLink& oldLink = GameLink();
    ASSERT_TRUE(Send(17));

    Open(Service::Game, LinkSlot::Game);
    socket.ClearHandler(oldLink, LinkSlot::Game);
    // 13 conflicts with nothing, so it shows that the slot still has a working link. Only then
    // does the refusal of 18 prove that the mark of 17 stands.
    EXPECT_TRUE(Send(13));
    EXPECT_FALSE(Send(18));
}

TEST_F(ClientSocket, LoginRequestsTakeTheirOwnLinkAndForgetTheGameServer)
{
    const PeerAddress handOver{{127, 0, 0, 1}, 4000};
    EXPECT_FALSE(SendAuthAccount(socket, "ann", "pw", 7, 0));
    Open(Service::Auth, LinkSlot::Auth);
    Open(Service::Game, LinkSlot::Game);

    socket.SetGameServer(handOver);
    ASSERT_TRUE(SendAuthAccount(socket, "ann", "pw", 7, 0));
    EXPECT_EQ(socket.GetGameServer(), PeerAddress{});
    const standin::Request account = server.WaitForRequest(Command::AuthAccount);
    EXPECT_EQ(account.service, Service::Auth);
    CByteReader in = account.Reader();
    in.Seek(72);
    // The volume serial comes first and the 7 passed to SendAuthAccount follows it.
    EXPECT_EQ(in.U32(), GetVolumeSerial('C'));
    EXPECT_EQ(in.U32(), 7u);

    // Set again because the first request cleared it; otherwise the check below would hold without
    // SendCharLogin doing anything.
    socket.SetGameServer(handOver);
    ASSERT_TRUE(SendCharLogin(socket, 1, 2, 3));
    EXPECT_EQ(socket.GetGameServer(), PeerAddress{});
    EXPECT_EQ(server.WaitForRequest(Command::CharLogin).service, Service::Game);
}

TEST_F(ClientSocket, ClosesOneLinkOrBoth)
{
    const auto emptied = [&](LinkSlot slot) { return PumpUntil([&] { return !socket.GetHandler(slot); }); };
    // Closing an empty slot must neither fail nor spoil the link opened next.
    socket.CloseLink(LinkSlot::Auth);
    Open(Service::Auth, LinkSlot::Auth);
    Open(Service::Game, LinkSlot::Game);

    socket.CloseLink(LinkSlot::Auth);
    EXPECT_TRUE(emptied(LinkSlot::Auth));
    EXPECT_FALSE(GameLink().IsClosing());

    Open(Service::Auth, LinkSlot::Auth);
    socket.CloseLink(LinkSlot::Both);
    EXPECT_TRUE(emptied(LinkSlot::Auth));
    EXPECT_TRUE(emptied(LinkSlot::Game));
}
} // namespace
