#include "client/net/protocol/Command.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace
{
using namespace standin;

constexpr uint32_t kCharacter = 5001; // the first sample character
constexpr uint16_t kPotion = 3301;
constexpr uint16_t kElixir = 3302;
constexpr uint16_t kFirstCell = 0x0002;  // inventory, column 0, line 0
constexpr uint16_t kSecondCell = 0x0012; // inventory, column 1, line 0
constexpr uint16_t kThirdCell = 0x0022;  // inventory, column 2, line 0
constexpr uint16_t kCursor = 0x0006;
constexpr uint16_t kDraught = 3001;
constexpr uint16_t kManaDraught = 3002;

class ItemUseFeature : public test::StandInClient
{
protected:
    ItemUseFeature()
    {
        server.State<WorldState>().inventoryItems = {{.prototype = kPotion, .count = 3, .position = kFirstCell},
                                                     {.prototype = kElixir, .count = 1, .position = kSecondCell}};
        // Wounded, so that the draughts bought or handed over have something to restore.
        server.State<WorldState>().ownHitPoints = 100;
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    /// Uses the item at the position on the own character and gives the answer.
    Reply<CharUseItemReply> Use(uint16_t position)
    {
        CByteWriter use;
        use.U32(kCharacter).U32(kCharacter).U16(position).U8(0);
        const Bytes answer = AnswerPacket(Command::CharUseItem, use.Take());
        return answer.empty() ? Reply<CharUseItemReply>{} : ReadCharUseItem(answer);
    }

    void Move(Command command, uint16_t from, uint16_t to, uint8_t count)
    {
        CByteWriter move;
        move.U32(kCharacter).U16(from).U16(to).U8(count);
        if (command == Command::CharSwapItem)
            move.U16(to).U16(6).U8(1);
        AnswerPacket(command, move.Take());
    }
};

TEST_F(ItemUseFeature, AStackIsUsedUpOneAtATimeWhereverItWasMoved)
{
    const auto first = Use(kFirstCell);
    ASSERT_EQ(first.error, 0);
    EXPECT_EQ(first->userId, kCharacter);
    EXPECT_EQ(first->targetId, kCharacter);
    EXPECT_EQ(first->item, kFirstCell);
    EXPECT_EQ(first->remainingCount, 2);

    // The potions take the elixir's cell and the elixir goes onto the cursor, from where it is laid into the potions'
    // old cell; each counts down where it now lies.
    Move(Command::CharSwapItem, kFirstCell, kSecondCell, 2);
    EXPECT_EQ(Use(kFirstCell).error, 2);
    Move(Command::CharTakeItem, kCursor, kFirstCell, 1);
    EXPECT_EQ(Use(kSecondCell)->remainingCount, 1);
    EXPECT_EQ(Use(kFirstCell)->remainingCount, 0);
    EXPECT_EQ(Use(kFirstCell).error, 2) << "the elixir is gone";

    // The last potion goes into the emptied cell.
    Move(Command::CharTakeItem, kSecondCell, kFirstCell, 1);
    EXPECT_EQ(Use(kSecondCell).error, 2);
    const auto last = Use(kFirstCell);
    ASSERT_EQ(last.error, 0);
    EXPECT_EQ(last->remainingCount, 0);
}

TEST_F(ItemUseFeature, APartSplitOffIsAnItemOfItsOwn)
{
    CByteWriter split;
    split.U32(kCharacter).U16(kFirstCell).U16(kThirdCell).U8(2);
    const Bytes reply = AnswerPacket(Command::CharSplitItem, split.Take());
    ASSERT_GT(reply.size(), 12u);
    EXPECT_EQ(ErrorOf(reply), 0) << "no error";
    // Character, the take record, the record's size, then the new item: a serial, the potion, where it went, two.
    const Bytes body(reply.begin() + 12, reply.end());
    ASSERT_EQ(body.size(), 24u);
    EXPECT_EQ(Bytes(body.begin() + 4, body.begin() + 10), (Bytes{0x02, 0x00, 0x22, 0x00, 0x02, 14}));
    EXPECT_EQ(Bytes(body.begin() + 18, body.end()), (Bytes{0xE5, 0x0C, 0x22, 0x00, 14, 2}));

    EXPECT_EQ(Use(kThirdCell)->remainingCount, 1);
    EXPECT_EQ(Use(kFirstCell)->remainingCount, 0);
    // A split needs more than it takes, and a free target.
    CByteWriter whole;
    whole.U32(kCharacter).U16(kThirdCell).U16(kFirstCell).U8(1);
    const Bytes refused = AnswerPacket(Command::CharSplitItem, whole.Take());
    ASSERT_GT(refused.size(), 12u);
    EXPECT_EQ(ErrorOf(refused), 2);
}

TEST_F(ItemUseFeature, AnItemBoughtFromTheMerchantIsUsedWhereTheShopLaidIt)
{
    CByteWriter buy;
    buy.U32(kCharacter).U32(0x40000001).U8(0).U16(3001).U16(0).U16(0).U8(4).U16(0).U16(0);
    const auto bought = ReadCharTradeItem(AnswerPacket(Command::CharTradeItem, buy.Take()));
    ASSERT_TRUE(bought.Succeeded());
    ASSERT_EQ(bought->boughtItem.size(), 14u);
    // The record: serial, prototype, position word, size, count.
    const uint16_t position = static_cast<uint16_t>(bought->boughtItem[10] | bought->boughtItem[11] << 8);
    EXPECT_EQ(Use(position)->remainingCount, 3);
    EXPECT_EQ(Use(position)->remainingCount, 2);
}

TEST_F(ItemUseFeature, WhatAnExchangeHandsOverIsUsedOnceTakenIntoTheInventory)
{
    CByteWriter propose;
    propose.U32(kCharacter).U32(server.State<WorldState>().other.id).U8(0);
    Ask(Command::CharExchangeCmd, propose.Take(), 3);
    // The other player's goods: head, character, record size, position word, kind, count, record.
    const auto offered = std::ranges::find_if(log.packets, [](const Bytes& packet) {
        return packet[1] == uint8_t(Command::CharExchangeItem) && packet.size() > 20 && packet[16] != 0;
    });
    ASSERT_NE(offered, log.packets.end());
    const auto position = static_cast<uint16_t>((*offered)[20] | (*offered)[21] << 8);
    Move(Command::CharTakeItem, position, kThirdCell, 5);
    EXPECT_EQ(Use(kThirdCell).error, 2) << "hers until the exchange completes";

    // The player offers the elixir, then both accept: her draughts take its place on the own side.
    Move(Command::CharTakeItem, kSecondCell, position, 1);
    CByteWriter accept;
    accept.U32(kCharacter).U32(server.State<WorldState>().other.id).U8(3);
    Ask(Command::CharExchangeCmd, accept.Take(), 4);
    Move(Command::CharTakeItem, position, kThirdCell, 5);
    EXPECT_EQ(Use(kThirdCell)->remainingCount, 4);
    EXPECT_EQ(Use(kSecondCell).error, 2) << "the elixir went to her";
}

TEST_F(ItemUseFeature, ADraughtGivesBackWhatItRestoresUpToTheMaximum)
{
    server.State<WorldState>().inventoryItems = {{.prototype = kDraught, .count = 2, .position = kFirstCell},
                                                 {.prototype = kManaDraught, .count = 1, .position = kSecondCell}};
    server.State<WorldState>().ownHitPoints = 400;
    server.State<WorldState>().ownMana = 50;
    CByteWriter login;
    login.U32(0).U32(kCharacter);
    Ask(Command::CharLogin, login.Take());

    // The hit points and mana that follow the use.
    const auto vitals = [&](uint16_t position) {
        const size_t before = log.packets.size();
        EXPECT_EQ(Use(position).error, 0);
        std::optional<Bytes> told;
        EXPECT_TRUE(test::WaitUntil([&] {
            manager.Update(kAllBlocks);
            for (size_t i = before; i < log.packets.size() && !told; ++i)
                if (log.packets[i][1] == uint8_t(Command::CharHPRegen))
                    told = log.packets[i];
            return told.has_value();
        }));
        const Bytes packet = told.value_or(Bytes(20));
        CByteReader in(packet);
        in.Skip(12);
        const uint32_t who = in.U32();
        const uint16_t hitPoints = in.U16();
        const uint16_t mana = in.U16();
        EXPECT_EQ(who, kCharacter);
        return std::pair{hitPoints, mana};
    };
    const uint16_t maxHitPoints = server.State<WorldState>().OwnMaxHitPoints();
    ASSERT_GT(maxHitPoints, 400);
    ASSERT_LT(maxHitPoints, 550) << "a draught of 150 fills the bar only to the maximum";
    EXPECT_EQ(vitals(kFirstCell), (std::pair<uint16_t, uint16_t>{maxHitPoints, 50}));
    EXPECT_EQ(vitals(kSecondCell), (std::pair<uint16_t, uint16_t>{maxHitPoints, 150}));

    // At full hit points the last healing draught restores nothing: it is refused, and kept.
    const auto refused = Use(kFirstCell);
    EXPECT_EQ(refused.error, 10);
    EXPECT_EQ(refused->remainingCount, 1);
    server.State<WorldState>().ownHitPoints = 300;
    EXPECT_EQ(vitals(kFirstCell).first, 450) << "wounded again, it heals";
}

TEST_F(ItemUseFeature, WhatTheCharacterCarriesIsOneRecordThatEveryTradeSees)
{
    // Two of the three potions split off into the third cell; the pile of gold, laid where the character first
    // moves, is picked up.
    CByteWriter split;
    split.U32(kCharacter).U16(kFirstCell).U16(kThirdCell).U8(2);
    ASSERT_EQ(ErrorOf(AnswerPacket(Command::CharSplitItem, split.Take())), 0);
    CByteWriter move;
    move.U16(14180).U16(100).U16(14180).Zeros(8);
    AnswerPacket(Command::CharMove, move.Take(), Command::CharFieldItemAdd);
    CByteWriter pickUp;
    pickUp.U64(0x0000000100000777ull).U32(kCharacter).U16(0);
    AnswerPacket(Command::CharPickUp, pickUp.Take());

    // A draught bought from the merchant is paid from that purse and laid beside the split potions.
    CByteWriter buy;
    buy.U32(kCharacter).U32(0x40000001).U8(0).U16(kDraught).U16(0).U16(0).U8(1).U16(0).U16(0);
    const auto bought = ReadCharTradeItem(AnswerPacket(Command::CharTradeItem, buy.Take()));
    ASSERT_TRUE(bought.Succeeded());
    EXPECT_EQ(bought->gold, 5000u + 250 - 15);
    ASSERT_EQ(bought->boughtItem.size(), 14u);
    EXPECT_EQ(bought->boughtItem[10] | bought->boughtItem[11] << 8, 0x0032) << "not on the split potions";
}

TEST_F(ItemUseFeature, AnItemThatTheServerNeverHandedOutCannotBeUsed)
{
    const auto refused = Use(0x0102);
    EXPECT_EQ(refused.error, 2);
    EXPECT_EQ(refused->item, 0x0102);
    EXPECT_EQ(refused->remainingCount, 0);
}
} // namespace
