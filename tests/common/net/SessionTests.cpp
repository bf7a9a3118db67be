/*
 * Drives UDP sessions and an accepted TCP session directly, with the test making the Send and Recv
 * calls itself. The handlers put what arrives into one locked queue, from which the tests move it
 * to a local queue to look at it. A last test checks that joining a thread reports whether it has
 * really ended.
 */
#include "common/net/ClientEventHandler.h"
#include "common/net/SocketAddress.h"
#include "common/net/Sockets.h"
#include "common/net/TCPSession.h"
#include "common/net/Thread.h"
#include "common/net/UDPSession.h"
#include "tests/common/net/RecordingLink.h"
#include "tools/standin/Socket.h"

#include <gmock/gmock.h>

namespace
{
using namespace std::chrono_literals;
using ClientNet::CSession;

/// The kinds of session that the client never opens, driven by hand.
class Session : public testing::Test
{
protected:
    std::unique_ptr<CSessionEventHandler> Handler()
    {
        return std::make_unique<CClientEventHandler>(queue, 5, KeyGroup::Client);
    }

    bool ReceiveUntil(CSession& session, size_t count)
    {
        return test::WaitUntil([&] {
            // Each pass adds to what earlier passes took, so the count is the total so far. An
            // overshoot never matches and ends in a timeout.
            EXPECT_TRUE(session.Recv(CSession::kLoopLimit));
            queue.Take(received);
            return received.Count() == count;
        });
    }

    PeerAddress AddressOf(SOCKET socket) const
    {
        sockaddr_in local{};
        int size = sizeof local;
        getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size);
        // The system chose the port, so it is read back from the socket and joined to the loopback
        // address.
        return {anyPort.address, FromSocketAddress(local).port};
    }

    // Declared first, so Winsock is started before the other members are made and stays up until
    // they are gone.
    CWinsockScope winsock;
    const PeerAddress anyPort = SetPeerAddress(test::LoopbackAddress().c_str(), 0);
    CLockedMsgBlockQueue queue;
    CMsgBlockQueue received;
};

TEST_F(Session, DatagramsCarryTheirSourceAndABadOneIsSkipped)
{
    ClientNet::CUDPSession sender(1, Handler());
    ClientNet::CUDPSession receiver(2, Handler());
    ASSERT_TRUE(sender.Open(anyPort));
    ASSERT_TRUE(receiver.Open(anyPort));
    const PeerAddress target = AddressOf(receiver.Socket());

    MsgBlockPtr cutShort = CMsgBlockPool::GetInstance().Alloc(14, target);
    // The header tells of 12 + 8 = 20 bytes, but only 14 are sent. This datagram goes first, so
    // the receiver has to pass over it and still take the next.
    cutShort->Append(test::Wrapped(1, Bytes(8))->Unread().first(14));
    sender.Enqueue(std::move(cutShort));
    MsgBlockPtr whole = test::Wrapped(2, AsBytes("whole"));
    whole->peer = target;
    sender.Enqueue(std::move(whole));
    ASSERT_TRUE(sender.Send(CSession::kLoopLimit));

    ASSERT_TRUE(ReceiveUntil(receiver, 1));
    EXPECT_EQ(AsText(received.Front()->Unread().subspan(kPacketHeaderSize)), "whole");
    EXPECT_EQ(received.Front()->peer.port, AddressOf(sender.Socket()).port);
}

TEST_F(Session, AcceptedSocketOpensAtOnce)
{
    const UniqueHandle event(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    const standin::CSocket listener = standin::CSocket::Listen(anyPort, event.get());
    ClientNet::CTCPSession caller(1, Handler());
    ASSERT_TRUE(caller.Open(AddressOf(listener.Get())));
    SOCKET socket = INVALID_SOCKET;
    ASSERT_TRUE(test::WaitUntil([&] { return (socket = accept(listener.Get(), nullptr, nullptr)) != INVALID_SOCKET; }));

    ClientNet::CTCPSession accepted(2, Handler());
    // A refused socket must leave the session fit to take a good one afterwards.
    EXPECT_FALSE(accepted.OpenAccepted(anyPort, INVALID_SOCKET));
    ASSERT_TRUE(accepted.OpenAccepted(anyPort, socket));
    accepted.Enqueue(test::Wrapped(3));
    ASSERT_TRUE(accepted.Send(1));

    ASSERT_TRUE(ReceiveUntil(caller, 2));
    // The open result has to come ahead of the packet, whose command is byte 1.
    EXPECT_EQ(received.Pop()->type, MsgType::OpenResult);
    EXPECT_EQ(received.Pop()->Unread()[1], 3);
}

TEST(Thread, JoinTellsWhetherTheThreadHasEnded)
{
    struct CStubborn : CThread
    {
        unsigned Run() override { return WaitForSingleObject(letGo.get(), INFINITE); }
        // Stop does nothing, so the thread runs until the event is set and the first Join has to
        // time out.
        void Stop() override {}

        UniqueHandle letGo{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    } thread;

    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.Join(10ms));
    SetEvent(thread.letGo.get());
    // The thread must have ended before the struct goes, since it waits on a handle that the
    // struct owns.
    EXPECT_TRUE(thread.Join(20s));
}
} // namespace
