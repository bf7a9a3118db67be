#include "client/net/protocol/Command.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tests/common/net/RecordingLink.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

namespace
{
using namespace standin;

constexpr uint32_t kOwnId = 7;

/// A raw client of the stand-in's game service, with every feature.
class TradeFeature : public testing::Test
{
protected:
    TradeFeature()
    {
        server.State<WorldState>().characterId = kOwnId;
        manager.Connect(server.Address(Service::Game), std::make_unique<test::CRecordingLink>(log));
        EXPECT_TRUE(test::PumpUntil(manager, log, "open"));
    }

    /// Sends a request and waits for that many more packets.
    void Ask(Command command, const Bytes& body, size_t replies)
    {
        const size_t before = log.packets.size();
        log.link->Send(test::Wrapped(static_cast<uint8_t>(command), body));
        ASSERT_TRUE(test::WaitUntil([&] {
            manager.Update(kAllBlocks);
            return log.packets.size() >= before + replies;
        }));
    }
    const Bytes& Reply(size_t fromEnd = 0) const { return log.packets[log.packets.size() - 1 - fromEnd]; }
    static uint16_t ErrorOf(const Bytes& packet) { return static_cast<uint16_t>(packet[8] | packet[9] << 8); }

    static Bytes Deposit(uint8_t kind, std::string_view first = "", std::string_view second = "")
    {
        CByteWriter out;
        // A code travels as four characters without a terminator.
        out.Zeros(6).U8(kind).Text(first).Zeros(4 - first.size()).Text(second).Zeros(4 - second.size());
        return out.Take();
    }

    CServer server{test::LoopbackAddress()};
    test::LinkLog log;
    CClientEventHandlerMgr manager;
};

TEST_F(TradeFeature, TheOtherPlayerOpensAnExchangeOffersAndFollowsTheLocks)
{
    const uint32_t other = server.State<WorldState>().other.id;
    CByteWriter propose;
    propose.U32(kOwnId).U32(other).U8(0);
    Ask(Command::CharExchangeCmd, propose.Take(), 3);
    CByteReader opened(Reply(2));
    opened.Skip(12);
    EXPECT_EQ(opened.U32(), other);
    EXPECT_EQ(opened.U32(), kOwnId);
    EXPECT_EQ(opened.U8(), 1);
    EXPECT_EQ(Reply(1)[1], static_cast<uint8_t>(Command::CharExchangeItem));
    CByteReader gold(Reply());
    gold.Skip(16);
    EXPECT_EQ(gold.U32(), 300u);

    CByteWriter lock;
    lock.U32(kOwnId).U32(other).U8(7);
    Ask(Command::CharExchangeCmd, lock.Take(), 2);
    CByteReader echoed(Reply(1));
    echoed.Skip(12);
    EXPECT_EQ(echoed.U32(), kOwnId);
    CByteReader followed(Reply());
    followed.Skip(12);
    EXPECT_EQ(followed.U32(), other);
    followed.Skip(4);
    EXPECT_EQ(followed.U8(), 7);
}

TEST_F(TradeFeature, TheStorageOpensOnlyWithTheCodeThatWasSet)
{
    Ask(Command::CharDepositCmd, Deposit(1, "ab12"), 1);
    EXPECT_EQ(ErrorOf(Reply()), 3) << "no code yet";
    Ask(Command::CharDepositCmd, Deposit(5, "ab12", "cd34"), 1);
    EXPECT_EQ(ErrorOf(Reply()), 0);
    Ask(Command::CharDepositCmd, Deposit(1, "ab12"), 1);
    EXPECT_EQ(ErrorOf(Reply()), 3);
    Ask(Command::CharDepositCmd, Deposit(1, "cd34"), 1);
    EXPECT_EQ(ErrorOf(Reply()), 0);
    EXPECT_EQ(Reply()[18], 1);

    // The second tab costs 100,000, more than the starting purse.
    Ask(Command::CharDepositCmd, Deposit(2), 1);
    EXPECT_EQ(ErrorOf(Reply()), 2);
}
} // namespace
