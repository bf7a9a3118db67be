#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "common/base/File.h"
#include "tests/support/Hex.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace standin;

constexpr uint32_t kCharacter = 5001; // a fighter of level 12
constexpr uint8_t kFighter = 1;
constexpr uint8_t kLevel = 12;
constexpr uint16_t kLeatherArmour = 301;
constexpr uint16_t kChainMail = 302;
constexpr uint16_t kBootsWorn = 0x0051;
constexpr uint16_t kFirstCell = 0x0002;
constexpr uint16_t kOfferedSlot = 0x0117;
constexpr uint8_t kFullDurability = 100;
constexpr size_t kSerialSize = 8;
/// The purchase's answer up to its record: character, partner, purse, marks, payment, size, sale, count.
constexpr size_t kTradeHeadSize = 23;

class EquipmentExchangeFeature : public test::StandInClient
{
protected:
    EquipmentExchangeFeature()
    {
        EXPECT_TRUE(items.Load(JoinPath(test::SampleInstall(), "Language\\ENG\\ItemScript.gsf")));
        EXPECT_TRUE(items.LoadCompensation(JoinPath(test::SampleInstall(), "SpeacialCompensation.gsf")));
        // Hardier than his class makes him, he has outgrown his leather armour: the exchange gives chain mail.
        server.State<CharSelectState>().slots[0].attributes = kAttributes;
        server.State<WorldState>().inventoryItems = {
            {.prototype = kLeatherArmour, .count = kFullDurability, .position = kFirstCell}};
        server.State<CCarried>().Gold() = 20000;
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    /// The item as the client makes it from what the character carries at the place.
    std::unique_ptr<CItem> Made(uint16_t position)
    {
        const Bytes record = server.State<CCarried>().RecordAt(position);
        const std::optional<ItemRecord> head = ReadItemRecord(record);
        const ItemInfo* info = head ? items.GetItemInfo(head->prototypeId) : nullptr;
        if (!info)
            return nullptr;
        std::unique_ptr<CItem> item = CItemFactory::CreateItem(*info);
        return item->Deserialize(record) != 0 ? std::move(item) : nullptr;
    }

    void Offer(uint16_t from)
    {
        CByteWriter move;
        move.U32(kCharacter).U16(from).U16(kOfferedSlot).U8(1);
        Ask(Command::CharTakeItem, move.Take());
    }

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
    CItemMgr items;
    size_t before = 0;
};

TEST_F(EquipmentExchangeFeature, TheExchangeHandsOverThePieceThatTheWindowShowsForTheDifferenceThatItShows)
{
    Offer(kFirstCell);
    const std::unique_ptr<CItem> offered = Made(kOfferedSlot);
    ASSERT_TRUE(offered && offered->AsEquipment());
    // The window's preview, by the client's own rule.
    const Compensation shown = offered->AsEquipment()->GetCompensationItem(
        items, kFighter, kLevel,
        {.strength = 31, .dexterity = 20, .constitution = 40, .intelligence = 20, .wisdom = 20});
    ASSERT_EQ(shown.result, CompensationResult::Exchanged);
    ASSERT_EQ(shown.item->GetPrototypeID(), kChainMail);
    ASSERT_LT(shown.priceDifference, 0) << "the better piece costs";
    const uint32_t gold = server.State<CCarried>().Gold();

    const Answer answer = Exchange();
    EXPECT_EQ(answer.error, 0);
    const std::vector<Bytes> handed = HandedOver();
    ASSERT_EQ(handed.size(), 1u);
    const ByteView body = ByteView(handed[0]).subspan(12);
    ASSERT_GT(body.size(), kTradeHeadSize + kSerialSize);
    CByteWriter head;
    const uint32_t goldAfter = gold - static_cast<uint32_t>(-shown.priceDifference);
    head.U32(kCharacter).U32(0).U32(goldAfter);
    EXPECT_EQ(test::ToHex(body.first(12)), test::ToHex(head.Take())) << "character, no partner, the purse after";
    EXPECT_EQ(handed[0][8] | handed[0][9] << 8, 0) << "the purchase's error";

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
        const std::optional<ItemRecord> back = ReadItemRecord(ByteView(handed[0]).subspan(12 + kTradeHeadSize));
        ASSERT_TRUE(back.has_value());
        ASSERT_NE(carried.At(back->pos.word), nullptr);
        EXPECT_TRUE(*carried.At(back->pos.word) == piece) << "the same piece, details and all, in the inventory";
        // Back where it came from, for the next case.
        CByteWriter move;
        move.U32(kCharacter).U16(back->pos.word).U16(c.from).U8(1);
        Ask(Command::CharTakeItem, move.Take());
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
