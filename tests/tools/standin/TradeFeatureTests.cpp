#include "client/net/protocol/Command.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/net/protocol/StallPackets.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

namespace
{
using namespace standin;

constexpr uint32_t kOwnId = 7;

class TradeFeature : public test::StandInClient
{
protected:
    TradeFeature()
    {
        // Gives the world its character directly, so that these tests can trade without a login.
        server.State<WorldState>().characterId = kOwnId;
        Connect();
    }

    /// What arrived, for a failure's message: each packet's command and error word.
    std::string Arrived() const
    {
        // The error word lies in bytes 8 and 9, so a packet shorter than 10 bytes is listed by its
        // command alone.
        std::string text;
        for (const Bytes& packet : log.packets)
            text +=
                " " + std::to_string(packet[1]) + (packet.size() >= 10 ? "/" + std::to_string(ErrorOf(packet)) : "");
        return text;
    }

    // Kind 1 opens the storage with the first code, 5 sets the second code, and 2 asks for another
    // tab. A code may have at most four characters, because 4 - size() is unsigned and would wrap
    // around.
    static Bytes Deposit(uint8_t kind, std::string_view first = "", std::string_view second = "")
    {
        CByteWriter out;
        // A code travels as four characters without a terminator.
        out.Zeros(6).U8(kind).Text(first).Zeros(4 - first.size()).Text(second).Zeros(4 - second.size());
        return out.Take();
    }
};

TEST_F(TradeFeature, TheOtherPlayerOpensAnExchangeOffersAndFollowsTheLocks)
{
    const uint32_t other = server.State<WorldState>().other.id;
    CByteWriter propose;
    propose.U32(kOwnId).U32(other).U8(0);
    // The one proposal brings three packets: the opening at Last(2), her item at Last(1) and her
    // gold at Last(0). The opening names her first, the reverse of the request.
    Ask(Command::CharExchangeCmd, propose.Take(), 3);
    CByteReader opened(Last(2));
    opened.Skip(12);
    EXPECT_EQ(opened.U32(), other);
    EXPECT_EQ(opened.U32(), kOwnId);
    EXPECT_EQ(opened.U8(), 1);
    EXPECT_EQ(Last(1)[1], static_cast<uint8_t>(Command::CharExchangeItem));
    CByteReader gold(Last());
    gold.Skip(16);
    EXPECT_EQ(gold.U32(), 300u);

    CByteWriter lock;
    // Command 7 is the lock. The player's own comes back first, and then hers follows with the ids
    // swapped.
    lock.U32(kOwnId).U32(other).U8(7);
    Ask(Command::CharExchangeCmd, lock.Take(), 2);
    CByteReader echoed(Last(1));
    echoed.Skip(12);
    EXPECT_EQ(echoed.U32(), kOwnId);
    CByteReader followed(Last());
    followed.Skip(12);
    EXPECT_EQ(followed.U32(), other);
    followed.Skip(4);
    EXPECT_EQ(followed.U8(), 7);
}

TEST_F(TradeFeature, ShopAndStallRepliesReadAsTheClientReadsThem)
{
    CByteWriter buy;
    // Four pieces of item 3001 at 15 each, which leaves 5000 - 60 = 4940 in the purse.
    buy.U32(kOwnId).U32(0x40000001).U8(0).U16(3001).U16(0).U16(0).U8(4).U16(0).U16(0);
    Ask(Command::CharTradeItem, buy.Take(), 1);
    ASSERT_EQ(Last()[1], static_cast<uint8_t>(Command::CharTradeItem)) << Arrived();
    const Reply<CharTradeItemReply> bought = ReadCharTradeItem(Last());
    ASSERT_TRUE(bought.Succeeded()) << "error " << bought.error << ";" << Arrived();
    EXPECT_EQ(bought->gold, 5000u - 4 * 15);
    EXPECT_EQ(bought->boughtItem.size(), 14u);

    const uint32_t other = server.State<WorldState>().other.id;
    CByteWriter enter;
    enter.U32(kOwnId).U32(other);
    Ask(Command::CharStallEnter, enter.Take(), 2);
    const Reply<CharStallItemInfoReply> goods = ReadCharStallItemInfo(Last());
    ASSERT_TRUE(goods.Succeeded());
    EXPECT_EQ(goods->ownerId, other);
    EXPECT_EQ(goods->customerIds[0], kOwnId);
    // Two records of 14 bytes, one for each of the two prices.
    EXPECT_EQ(goods->items.size(), 28u);
    EXPECT_EQ(goods->prices, (std::vector<uint32_t>{250, 12}));
}

TEST_F(TradeFeature, HerStallSellsAtHerPriceTellsTheSaleAndListsWhatIsLeft)
{
    const uint32_t other = server.State<WorldState>().other.id;
    constexpr uint16_t kDraughts = 0x002A; // her stall, column 2
    const auto buy = [&](uint8_t count) {
        CByteWriter out;
        out.U32(kOwnId).U32(other).U8(0).U16(3001).U16(kDraughts).U16(0x0002).U8(count).U16(0).U16(0);
        return out.Take();
    };
    // The buyer's reply comes first, then the stall's notice that two pieces were removed. The
    // purse drops by 2 * 12 to 4976.
    Ask(Command::CharTradeItem, buy(2), 2);
    const Reply<CharTradeItemReply> bought = ReadCharTradeItem(Last(1));
    ASSERT_TRUE(bought.Succeeded()) << Arrived();
    EXPECT_EQ(bought->gold, 5000u - 2 * 12);
    const Reply<CharStallRegisterItemReply> sale = ReadCharStallRegisterItem(Last());
    ASSERT_TRUE(sale.Succeeded()) << Arrived();
    EXPECT_EQ(sale->command, StallItemCommand::Remove);
    EXPECT_EQ(sale->ownerId, other);
    EXPECT_EQ(sale->move.source, kDraughts);
    EXPECT_EQ(sale->move.count, 2);
    EXPECT_EQ(sale->price, 12u);

    // The stall began with three draughts, so a second purchase of two is refused, with a single
    // reply and no stall notice.
    Ask(Command::CharTradeItem, buy(2), 1);
    EXPECT_NE(ErrorOf(Last()), 0) << "one is left";

    CByteWriter enter;
    enter.U32(kOwnId).U32(other);
    Ask(Command::CharStallEnter, enter.Take(), 2);
    const Reply<CharStallItemInfoReply> goods = ReadCharStallItemInfo(Last());
    ASSERT_TRUE(goods.Succeeded());
    ASSERT_EQ(goods->items.size(), 28u);
    // A record's last byte, index 13, is its count, and 14 skips the first record. With one
    // draught left the goods stay listed, so both prices remain.
    EXPECT_EQ(goods->items[14 + 13], 1) << "the draughts' count";
    EXPECT_EQ(goods->prices, (std::vector<uint32_t>{250, 12}));
}

TEST_F(TradeFeature, TheStorageOpensOnlyWithTheCodeThatWasSet)
{
    Ask(Command::CharDepositCmd, Deposit(1, "ab12"), 1);
    EXPECT_EQ(ErrorOf(Last()), 3) << "no code yet";
    // The second code is the one that counts from now on, so "ab12" is still refused below and
    // "cd34" opens.
    Ask(Command::CharDepositCmd, Deposit(5, "ab12", "cd34"), 1);
    EXPECT_EQ(ErrorOf(Last()), 0);
    Ask(Command::CharDepositCmd, Deposit(1, "ab12"), 1);
    EXPECT_EQ(ErrorOf(Last()), 3);
    Ask(Command::CharDepositCmd, Deposit(1, "cd34"), 1);
    EXPECT_EQ(ErrorOf(Last()), 0);
    // Offset 18 is the 12-byte header plus 6, the place that the kind has in the request.
    EXPECT_EQ(Last()[18], 1);

    // The second tab costs 100,000, more than the starting purse.
    Ask(Command::CharDepositCmd, Deposit(2), 1);
    EXPECT_EQ(ErrorOf(Last()), 2);
}
} // namespace
