#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemRecord.h"
#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "tests/support/Hex.h"
#include "tests/support/items/SampleItems.h"
#include "tests/tools/standin/CarriedItemsClient.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace
{
using namespace standin;

constexpr uint8_t kFighter = 1;
constexpr uint8_t kLevel = 12;
constexpr uint16_t kLeatherArmour = 301;
constexpr uint16_t kChainMail = 302;
constexpr uint16_t kBootsWorn = 0x0051;
constexpr uint16_t kOfferedSlot = 0x0117;
constexpr uint8_t kFullDurability = 100;
/// The purchase's answer up to its record: character, partner, purse, marks, payment, size, sale, count.
constexpr size_t kTradeHeadSize = 23;

class EquipmentExchangeFeature : public test::CarriedItemsClient
{
protected:
    EquipmentExchangeFeature()
    {
        // Hardier than his class makes him, he has outgrown his leather armour: the exchange gives chain mail.
        server.State<CharSelectState>().slots[0].attributes = kAttributes;
        server.State<WorldState>().inventoryItems = {
            {.prototype = kLeatherArmour, .count = kFullDurability, .position = kFirstCell}};
        server.State<CCarried>().Gold() = 20000;
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    void Offer(uint16_t from) { Take(from, kOfferedSlot); }

    /// The exchange's answer; the packets that came before it stay in the log.
    Answer Exchange()
    {
        before = log.packets.size();
        CByteWriter ask;
        ask.U32(kCharacter);
        return AnswerTo(Command::CharEnhanceClose, ask.Take());
    }

    /// The purchases' answers that the last exchange brought.
    std::vector<Bytes> HandedOver() const
    {
        std::vector<Bytes> found;
        for (size_t i = before; i < log.packets.size(); ++i)
            if (log.packets[i][1] == uint8_t(Command::CharTradeItem))
                found.push_back(log.packets[i]);
        return found;
    }

    static constexpr std::array<uint16_t, 5> kAttributes{31, 20, 40, 20, 20};
    size_t before = 0;
};

TEST_F(EquipmentExchangeFeature, TheExchangeHandsOverThePieceThatTheWindowShowsForTheDifferenceThatItShows)
{
    Offer(kFirstCell);
    const std::unique_ptr<CItem> offered = Made(kOfferedSlot);
    ASSERT_TRUE(offered && offered->AsEquipment());
    // The window's preview, by the client's own rule.
    const Compensation shown = offered->AsEquipment()->GetCompensationItem(
        test::SampleItems(), kFighter, kLevel,
        {.strength = 31, .dexterity = 20, .constitution = 40, .intelligence = 20, .wisdom = 20});
    ASSERT_EQ(shown.result, CompensationResult::Exchanged);
    ASSERT_EQ(shown.item->GetPrototypeID(), kChainMail);
    ASSERT_LT(shown.priceDifference, 0) << "the better piece costs";
    const uint32_t gold = server.State<CCarried>().Gold();

    const Answer answer = Exchange();
    EXPECT_EQ(answer.error, 0);
    const std::vector<Bytes> handed = HandedOver();
    ASSERT_EQ(handed.size(), 1u);
    const ByteView body = ByteView(handed[0]).subspan(kHeaderSize);
    ASSERT_GT(body.size(), kTradeHeadSize + kSerialSize);
    CByteWriter head;
    const uint32_t goldAfter = gold - static_cast<uint32_t>(-shown.priceDifference);
    head.U32(kCharacter).U32(0).U32(goldAfter);
    EXPECT_EQ(test::ToHex(body.first(12)), test::ToHex(head.Take())) << "character, no partner, the purse after";
    EXPECT_EQ(ErrorOf(handed[0]), 0) << "the purchase's error";

    const ByteView record = body.subspan(kTradeHeadSize);
    const std::optional<ItemRecord> given = ReadItemRecord(record);
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(given->prototypeId, kChainMail);
    CCarried& carried = server.State<CCarried>();
    EXPECT_EQ(carried.At(kOfferedSlot), nullptr) << "the offered piece is gone";
    ASSERT_NE(carried.At(given->pos.word), nullptr);
    shown.item->SetCurrentPos(given->pos);
    EXPECT_EQ(test::ToHex(record.subspan(kSerialSize)),
              test::ToHex(ByteView(shown.item->ToRecord()).subspan(kSerialSize)))
        << "the piece that the window showed, with the old one's durability";
    EXPECT_EQ(carried.Gold(), goldAfter);
}

TEST_F(EquipmentExchangeFeature, ARefusedExchangeHandsTheOfferedPieceBackAndKeepsThePurse)
{
    struct Case
    {
        const char* what;
        uint16_t from;
        uint32_t gold;
        uint16_t error;
    };
    const Case cases[] = {
        {"boots that anyone can wear", kBootsWorn, 20000, 4},
        {"too poor for the better piece", kFirstCell, 100, 6},
    };
    CCarried& carried = server.State<CCarried>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const CarriedItem piece = *carried.At(c.from);
        Offer(c.from);
        carried.Gold() = c.gold;
        const Answer answer = Exchange();
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(carried.Gold(), c.gold);
        EXPECT_EQ(carried.At(kOfferedSlot), nullptr);
        const std::vector<Bytes> handed = HandedOver();
        ASSERT_EQ(handed.size(), 1u);
        const std::optional<ItemRecord> back =
            ReadItemRecord(ByteView(handed[0]).subspan(kHeaderSize + kTradeHeadSize));
        ASSERT_TRUE(back.has_value());
        ASSERT_NE(carried.At(back->pos.word), nullptr);
        EXPECT_TRUE(*carried.At(back->pos.word) == piece) << "the same piece, details and all, in the inventory";
        // Back where it came from, for the next case.
        Take(back->pos.word, c.from);
    }
}

TEST_F(EquipmentExchangeFeature, AnEmptyWindowExchangesNothing)
{
    const uint32_t gold = server.State<CCarried>().Gold();
    const auto carriedBefore = server.State<CCarried>().Items();
    EXPECT_EQ(Exchange().error, 5);
    EXPECT_TRUE(HandedOver().empty());
    EXPECT_EQ(server.State<CCarried>().Gold(), gold);
    EXPECT_TRUE(server.State<CCarried>().Items() == carriedBefore);
}
} // namespace
