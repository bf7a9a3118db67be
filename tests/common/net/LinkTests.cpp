#include "common/base/ByteWriter.h"
#include "common/base/ManualClock.h"
#include "common/net/SessionMgr.h"
#include "common/net/SocketAddress.h"
#include "tests/common/net/RecordingLink.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/Hex.h"
#include "tools/standin/Server.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
using namespace std::chrono_literals;
using standin::CConnection;
using standin::Service;
using test::Wrapped;
using testing::ElementsAre;

class Link : public testing::Test
{
protected:
    void Connect(const PeerAddress& peer, test::LinkLog& to)
    {
        // A failed assertion here leaves this helper alone; the calling test runs on and meets the
        // failure again when its pump times out.
        ASSERT_TRUE(manager->Connect(peer, std::make_unique<test::CRecordingLink>(to)));
    }

    CConnection& Open()
    {
        Connect(server.Address(Service::Game), log);
        // Waits for both ends: the log shows that the client side is open, and the returned
        // connection is the server's side of it.
        EXPECT_TRUE(PumpUntil("open"));
        return server.WaitForClient(Service::Game);
    }

    bool PumpUntil(const std::string& event) { return test::PumpUntil(*manager, log, event); }

    bool WaitForBacklog(size_t count)
    {
        return test::WaitUntil([&] {
            // A limit of 0 lets arrivals be counted as pending without handing one to a link. The
            // count must match exactly, so a backlog larger than asked for ends in a timeout.
            manager->Update(0);
            return manager->PendingCount() == count;
        });
    }

    // Takes the server's address with another port, and relies on nothing listening at 10399 on
    // this machine.
    PeerAddress NobodyListens() const { return {server.Address(Service::Game).address, 10399}; }

    /// Queues far more than the sockets of both sides can buffer, and gives the number of packets.
    uint32_t Flood()
    {
        // Each packet is 12 + 4 + 16000 = 16016 bytes, so 2000 of them come to about 32 MB. The
        // leading number lets the reader check the order.
        constexpr uint32_t kCount = 2000;
        for (uint32_t number = 0; number < kCount; ++number)
            log.link->Send(Wrapped(13, CByteWriter().U32(number).Zeros(16000).Data()));
        return kCount;
    }

    std::chrono::milliseconds TimeShutdown()
    {
        const auto start = std::chrono::steady_clock::now();
        // Leaves the manager null, so a test can't pump after this call.
        manager.reset();
        return std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }

    // Members are destroyed in reverse order, so the manager goes first. Its links still write
    // "destroyed" to their logs then, which is why the logs stand above it.
    CManualClock clock;
    standin::CServer server{test::LoopbackAddress(), {}};
    test::LinkLog log;
    // A deque keeps references to its elements valid while it grows at the end. Links hold such
    // references, and a vector would move the logs away from under them.
    std::deque<test::LinkLog> otherLogs;
    std::unique_ptr<CClientEventHandlerMgr> manager = std::make_unique<CClientEventHandlerMgr>();
};

TEST_F(Link, PacketsArriveInOrderSplitPackedOrCompressed)
{
    CConnection& client = Open();
    const Bytes text = ToBytes("twice twice twice twice");
    const Bytes largest(kMaxPacketBodySize, 0x5A);

    // One byte at a time splits even the header, and pieces of 7 bytes split the compressed packet
    // at other places. Commands 3 to 200 then go out as one run of bytes with every even one
    // scrambled, so many packets can share a single receive.
    client.SetDelivery({.pieceSize = 1});
    client.Send({Command{1}, text});
    client.SetDelivery({.encoding = {.compress = true}, .pieceSize = 7});
    client.Send({Command{2}, largest});
    client.SetDelivery({});
    CByteWriter segment;
    for (uint8_t command = 3; command <= 200; ++command)
        segment.Bytes(standin::Encode({Command{command}, text}, {.scramble = command % 2 == 0}));
    client.SendBytes(segment.Data());

    ASSERT_TRUE(PumpUntil("packet 200"));
    ASSERT_EQ(log.packets.size(), 200u);
    for (size_t index = 0; index < log.packets.size(); ++index)
    {
        const ByteView packet = log.packets[index];
        // Commands count from 1 and indexes from 0, so index 1 is command 2, the one with the
        // largest body.
        EXPECT_EQ(packet[1], index + 1);
        EXPECT_EQ(ToBytes(packet.subspan(kPacketHeaderSize)), index == 1 ? largest : text);
    }
}

TEST_F(Link, BurstIsHandedOverFiftyAtATime)
{
    CConnection& client = Open();
    for (uint8_t command = 1; command <= 120; ++command)
        client.Send({Command{command}});
    // All 120 have to be waiting before the first handover, or a batch could come out short merely
    // because packets were still on their way.
    ASSERT_TRUE(WaitForBacklog(120));

    for (const size_t handedOver : {50, 100, 120})
    {
        manager->Update(50);
        ASSERT_EQ(log.packets.size(), handedOver);
        EXPECT_EQ(log.packets.back()[1], handedOver);
    }
}

TEST_F(Link, PingsFirstAndAfterEachMinute)
{
    // The first minute ends beyond the wrap of the tick count.
    clock.SetTickCount(0xFFFFFF00);
    // The link sends a request of its own from within the open callback, so a ping at the front of
    // the server's list has overtaken even the earliest request a link can make.
    log.onOpen = [&] { return log.link->Send(Wrapped(8)); };
    Open();
    server.WaitForRequest(Command{8});
    const standin::Request ping = server.Requests().front();
    EXPECT_EQ(ping.command, Command{89});
    EXPECT_EQ(ping.header.LongValue(), 0u);
    // The body is the tick count 0xFFFFFF00, lowest byte first.
    EXPECT_EQ(test::ToHex(ping.Body()), "00 FF FF FF");

    // Nothing here calls Update, so the pings have to go out without the manager being pumped.
    const auto pingsAfter = [&](uint32_t milliseconds) {
        clock.Advance(milliseconds);
        // A pass sends requests before it looks at the timer, so only the second request proves that it has.
        for (int request = 0; request < 2; ++request)
        {
            log.link->Send(Wrapped(13));
            server.WaitForRequest(Command{13});
        }
        return server.Requests(Command{89}).size();
    };
    EXPECT_EQ(pingsAfter(0), 1u);
    // A ping needs more than 60000 ms since the last one: exactly 60000 gives none, and 1 more
    // gives the second. From there 59999 is too little, and 2 more make 60001 and bring the third.
    EXPECT_EQ(pingsAfter(60000), 1u);
    EXPECT_EQ(pingsAfter(1), 2u);
    EXPECT_EQ(pingsAfter(59999), 2u);
    EXPECT_EQ(pingsAfter(2), 3u);
}

TEST_F(Link, LauncherPingsWithItsOwnKeyGroup)
{
    // The new manager is built before the assignment destroys the old one, so the two exist side
    // by side for a moment.
    manager = std::make_unique<CClientEventHandlerMgr>(KeyGroup::Launcher);
    Open();
    // The key group sits above the low 16 bits of the body key, and the launcher's is 1.
    EXPECT_EQ(server.WaitForRequest(Command::Ping).header.bodyKey >> 16, 1u);
}

TEST_F(Link, RefusedConnectGivesItsErrorThenOneCloseAndIsGoneAtOnce)
{
    Connect(NobodyListens(), log);
    ASSERT_TRUE(PumpUntil("failed"));
    EXPECT_THAT(log.events, ElementsAre("failed", "lost", "destroyed"));
    EXPECT_EQ(log.openError, WSAECONNREFUSED);

    // The link has already ended, so shutdown must neither wait for it nor report a second close.
    EXPECT_LT(TimeShutdown(), 4000ms);
    EXPECT_THAT(log.events, ElementsAre("failed", "lost", "destroyed"));
}

TEST_F(Link, TextThatIsNoAddressFailsTheOpen)
{
    // Connect still answers true for such an address; the failure arrives later as an event, like
    // a refused connect.
    Connect(SetPeerAddress("login.invalid", 10101), log);
    ASSERT_TRUE(PumpUntil("failed"));
    EXPECT_THAT(log.events, ElementsAre("failed", "lost", "destroyed"));
}

TEST_F(Link, RetriesOfARefusedConnectKeepNothing)
{
    const auto retry = [&] {
        // Without this the pump would find "lost" from the round before and return at once.
        log.events.clear();
        Connect(NobodyListens(), log);
        ASSERT_TRUE(PumpUntil("lost"));
    };
    // The first makes what the process keeps for every link, the manager's room for closed links among it.
    retry();
    // The pool keeps as many blocks as were once on their way at the same time; filled to its limit, it cannot grow.
    {
        // The blocks are held together until the scope ends. Released one by one, the same block
        // would be handed out again and the pool would never fill.
        std::vector<MsgBlockPtr> blocks;
        while (blocks.size() < CMsgBlockPool::kMaxFreeBlocks)
            blocks.push_back(NewMessage(MsgType::None, 0));
    }
    const int64_t before = test::CountHeap().liveBlocks;
    constexpr int kRetries = 20;
    for (int count = 0; count < kRetries; ++count)
        retry();
    // The network thread drops a refused session just after it has told of the failure.
    int64_t kept = 0;
    EXPECT_TRUE(test::WaitUntil([&] { return (kept = test::CountHeap().liveBlocks - before) <= 0; }))
        << kept << " heap blocks kept by " << kRetries << " refused connects";
}

TEST_F(Link, SixtyThreeSessionsAtMostAndFailedOnesDoNotCount)
{
    // The failed connect comes first, so if it still took up a place, the last of the 63 that
    // follow could not open.
    Connect(NobodyListens(), otherLogs.emplace_back());
    ASSERT_TRUE(test::PumpUntil(*manager, otherLogs.back(), "failed"));
    for (int count = 0; count < 63; ++count)
    {
        // Each link has its own log, because in a shared one the pump would be content with the
        // "open" of an earlier link.
        Connect(server.Address(Service::Auth), otherLogs.emplace_back());
        ASSERT_TRUE(test::PumpUntil(*manager, otherLogs.back(), "open"));
    }

    Connect(server.Address(Service::Auth), log);
    ASSERT_TRUE(PumpUntil("failed"));
    // The 64th live link is turned away through its open event, while Connect itself has still
    // answered true.
    EXPECT_EQ(log.openError, 0x7FFFFFFF);
}

TEST_F(Link, ServersCloseComesOnceAndAfterAllItsPackets)
{
    CConnection& client = Open();
    // About 4.8 MB are followed at once by the close, so the close can easily reach the client
    // while packets still wait to be handed over.
    for (int count = 0; count < 300; ++count)
        client.Send({Command{5}, Bytes(16000)});
    client.Close();

    ASSERT_TRUE(PumpUntil("destroyed"));
    EXPECT_EQ(log.packets.size(), 300u);
    EXPECT_THAT(std::vector(log.events.end() - 3, log.events.end()), ElementsAre("packet 5", "lost", "destroyed"));
}

TEST_F(Link, ResetEndsTheLink)
{
    Open().Reset();
    ASSERT_TRUE(PumpUntil("destroyed"));
    EXPECT_THAT(log.events, ElementsAre("open", "lost", "destroyed"));
}

TEST_F(Link, BrokenStreamDeliversTheGoodPacketsAndEndsTheLink)
{
    CConnection& client = Open();
    const Bytes good = standin::Encode({Command{5}});
    // Twelve zero bytes stand where a header should begin and lack its marker. The good packet
    // behind them must not be delivered, since the stream can't be trusted to be in step again.
    client.SendBytes(CByteWriter().Bytes(good).Bytes(good).Zeros(12).Bytes(good).Data());

    ASSERT_TRUE(PumpUntil("destroyed"));
    EXPECT_THAT(log.events, ElementsAre("open", "packet 5", "packet 5", "lost", "destroyed"));
    EXPECT_TRUE(test::WaitUntil([&] { return !client.IsOpen(); }));
}

TEST_F(Link, CloseSendsTheLastRequestFirst)
{
    // Send gives true, so the callback answers false and asks for the close right after queuing
    // request 9. That request must still reach the server.
    log.onPacket = [&] { return !log.link->Send(Wrapped(9)); };
    Open().Send({Command{5}});

    ASSERT_TRUE(PumpUntil("destroyed"));
    EXPECT_THAT(log.events, ElementsAre("open", "packet 5", "closed", "destroyed"));
    server.WaitForRequest(Command{9});
}

TEST_F(Link, OpenThatDeclinesClosesTheLink)
{
    log.onOpen = [] { return false; };
    // The log notes "open" before it asks the callback, so this helper succeeds although the link
    // declines.
    Open();
    ASSERT_TRUE(PumpUntil("destroyed"));
    EXPECT_THAT(log.events, ElementsAre("open", "closed", "destroyed"));
}

TEST_F(Link, ShutdownClosesALinkThatIsStillConnecting)
{
    Connect(server.Address(Service::Game), log);
    // No pump runs between Connect and this reset, yet the link must have had its open, its close
    // and its end by the time the reset returns.
    manager.reset();
    EXPECT_THAT(log.events, ElementsAre("open", "closed", "destroyed"));
}

TEST_F(Link, NestedPumpDoesNotDestroyTheRunningLink)
{
    CConnection& client = Open();
    client.Send({Command{3}});
    client.Close();
    // Both the packet and the close have to be pending, so that the nested Update finds the close
    // while the packet's callback is still running.
    ASSERT_TRUE(WaitForBacklog(2));

    log.onPacket = [&] {
        manager->Update(50);
        log.events.push_back("returned");
        // Asks for a close after the link was already told of its loss, so no "closed" may follow.
        // "destroyed" has to come after "returned", or the outer call would go on in a deleted
        // link.
        return false;
    };
    manager->Update(50);
    EXPECT_THAT(log.events, ElementsAre("open", "packet 3", "lost", "returned", "destroyed"));
}

TEST_F(Link, BacklogDrainsOnceTheServerReadsAgain)
{
    CConnection& client = Open();
    client.SetReading(false);
    const uint32_t count = Flood();

    // Commands run in order, so every send has been tried by the time that a later link is open.
    Connect(server.Address(Service::Auth), otherLogs.emplace_back());
    ASSERT_TRUE(test::PumpUntil(*manager, otherLogs.back(), "open"));
    client.SetReading(true);
    // Consecutive numbers show that no packet was lost, repeated or overtaken while the backlog
    // waited.
    for (uint32_t number = 0; number < count; ++number)
        ASSERT_EQ(server.WaitForRequest(Command{13}).Reader().U32(), number);
}

TEST_F(Link, ShutdownGivesUpOnAServerThatDoesNotRead)
{
    Open().SetReading(false);
    Flood();
    // Most of the 32 MB can't be sent while the server doesn't read, so shutdown has to drop it
    // after a limited wait.
    EXPECT_LT(TimeShutdown(), 4000ms);
    EXPECT_THAT(log.events, ElementsAre("open", "closed", "destroyed"));
}
} // namespace
