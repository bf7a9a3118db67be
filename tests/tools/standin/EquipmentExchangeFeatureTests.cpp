#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemRecord.h"
#include "client/net/protocol/Command.h"
#include "client/net/protocol/FieldItemPackets.h"
#include "client/net/protocol/ShopPackets.h"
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
#include <utility>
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

/// The position word of an item record: after its serial and prototype.
uint16_t PlaceOf(ByteView record)
{
    return static_cast<uint16_t>(record[10] | record[11] << 8);
}

/// A raw client at the smith's exchange window, who enters the world with the items that a test lays into his pack.
class ExchangeClient : public test::CarriedItemsClient
{
protected:
    /// Hardier than his class makes him, he has outgrown his leather armour and his training sword: the exchange gives
    /// chain mail and the soldier's sword.
    void EnterWith(std::vector<StagedItem> items)
    {
        server.State<CharSelectState>().slots[0].attributes = kAttributes;
        server.State<WorldState>().inventoryItems = std::move(items);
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

    /// The packets of that command that the last exchange brought.
    std::vector<Bytes> Brought(Command command) const
    {
        std::vector<Bytes> found;
        for (size_t i = before; i < log.packets.size(); ++i)
            if (log.packets[i][1] == uint8_t(command))
                found.push_back(log.packets[i]);
        return found;
    }
    /// The purchases' answers that the last exchange brought.
    std::vector<Bytes> HandedOver() const { return Brought(Command::CharTradeItem); }
    /// Where the one piece handed over was laid; none when not exactly one answer came or it carries no piece.
    std::optional<uint16_t> PlaceHandedOver() const
    {
        const std::vector<Bytes> handed = HandedOver();
        if (handed.size() != 1)
            return std::nullopt;
        const auto given = ReadCharTradeItem(handed[0]);
        if (!given.Succeeded() || given->boughtItem.empty())
            return std::nullopt;
        return PlaceOf(given->boughtItem);
    }

    /// Offers the piece at `from` and reads what the window shows for it, by the client's own rule; none when the
    /// window holds no equipment.
    std::optional<Compensation> OfferAndPreview(uint16_t from)
    {
        Offer(from);
        const std::unique_ptr<CItem> offered = Made(kOfferedSlot);
        if (!offered || !offered->AsEquipment())
            return std::nullopt;
        return offered->AsEquipment()->GetCompensationItem(test::SampleItems(), kFighter, kLevel,
                                                           {.strength = kAttributes[0],
                                                            .dexterity = kAttributes[1],
                                                            .constitution = kAttributes[2],
                                                            .intelligence = kAttributes[3],
                                                            .wisdom = kAttributes[4]});
    }

    static constexpr std::array<uint16_t, 5> kAttributes{31, 20, 40, 20, 20};
    size_t before = 0;
};

class EquipmentExchangeFeature : public ExchangeClient
{
protected:
    EquipmentExchangeFeature()
    {
        EnterWith({{.prototype = kLeatherArmour, .count = kFullDurability, .position = kFirstCell}});
    }
};

TEST_F(EquipmentExchangeFeature, TheExchangeHandsOverThePieceThatTheWindowShowsForTheDifferenceThatItShows)
{
    const std::optional<Compensation> preview = OfferAndPreview(kFirstCell);
    ASSERT_TRUE(preview.has_value());
    const Compensation& shown = *preview;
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

namespace
{
constexpr uint16_t kDraught = 3001;
constexpr uint16_t kTrainingSword = 701;
constexpr uint16_t kWaiting = 0x000B;

constexpr uint16_t Cell(int tab, int column, int line)
{
    return CCarried::InventoryCell(tab, column, line);
}

TEST_F(ExchangeClient, ThePieceHandedOverLiesBesideTheLargeItemsAsTheClientsGridHasThem)
{
    // A helmet covers two columns and two lines of the first tab; the leather armour lies on the second tab.
    constexpr uint16_t kHelmet = 201;
    ASSERT_EQ(test::SampleItems().GetItemInfo(kHelmet)->width, 2);
    EnterWith({{.prototype = kHelmet, .count = kFullDurability, .position = Cell(0, 0, 0)},
               {.prototype = kLeatherArmour, .count = kFullDurability, .position = Cell(1, 0, 0)}});
    Offer(Cell(1, 0, 0));
    ASSERT_EQ(Exchange().error, 0);
    EXPECT_EQ(PlaceHandedOver(), Cell(0, 2, 0)) << "the chain mail beside the helmet, not across it";
}

/// Every cell of the four tabs covered: draughts around the leather armour, which covers two columns of three lines.
std::vector<StagedItem> FullPack()
{
    std::vector<StagedItem> items{{.prototype = kLeatherArmour, .count = kFullDurability, .position = Cell(0, 0, 0)}};
    for (int tab = 0; tab < 4; ++tab)
        for (int line = 0; line < 6; ++line)
            for (int column = 0; column < 6; ++column)
                if (tab != 0 || column >= 2 || line >= 3)
                    items.push_back({.prototype = kDraught, .count = 1, .position = Cell(tab, column, line)});
    return items;
}

TEST_F(ExchangeClient, WithAFullPackTheOfferedArmoursRoomTakesTheChainMail)
{
    EnterWith(FullPack());
    Offer(Cell(0, 0, 0));
    ASSERT_EQ(Exchange().error, 0);
    EXPECT_EQ(PlaceHandedOver(), Cell(0, 0, 0));
    EXPECT_EQ(server.State<CCarried>().At(Cell(0, 0, 0))->prototype, kChainMail);
}

TEST_F(ExchangeClient, WithAFullPackAWornPieceIsExchangedAndWhatHasNoRoomWaitsInTheTemporaryInventory)
{
    EnterWith(FullPack());
    CCarried& carried = server.State<CCarried>();
    ASSERT_EQ(carried.At(kWieldedSword)->prototype, kTrainingSword);
    const CarriedItem boots = *carried.At(kBootsWorn);
    const uint32_t gold = carried.Gold();

    // The sword off his hand is exchanged for the one that the window shows, paid for, and the new one waits: the pack
    // has no room for it.
    const std::optional<Compensation> preview = OfferAndPreview(kWieldedSword);
    ASSERT_TRUE(preview.has_value());
    const Compensation& shown = *preview;
    ASSERT_EQ(shown.result, CompensationResult::Exchanged);
    const uint16_t newSword = shown.item->GetPrototypeID();
    ASSERT_NE(newSword, kTrainingSword);
    ASSERT_EQ(Exchange().error, 0);
    const std::vector<Bytes> purse = HandedOver();
    ASSERT_EQ(purse.size(), 1u);
    const auto paid = ReadCharTradeItem(purse[0]);
    ASSERT_TRUE(paid.Succeeded());
    EXPECT_TRUE(paid->boughtItem.empty()) << "nothing laid into the full pack";
    EXPECT_EQ(int64_t{paid->gold}, gold + shown.priceDifference) << "the purse after the difference";
    EXPECT_EQ(paid->gold, carried.Gold());
    const std::vector<Bytes> waits = Brought(Command::CharPickUp);
    ASSERT_EQ(waits.size(), 1u);
    const auto sword = ReadCharPickUp(waits[0]);
    ASSERT_TRUE(sword.Succeeded());
    ASSERT_FALSE(sword->item.empty());
    EXPECT_EQ(PlaceOf(sword->item), kWaiting) << "the client keeps it among the waiting items";
    EXPECT_EQ(ReadItemRecord(sword->item)->prototypeId, newSword);

    // The boots, which anyone can wear, are refused; they come back behind the sword, not lost with the window.
    Offer(kBootsWorn);
    EXPECT_EQ(Exchange().error, 4);
    EXPECT_EQ(carried.Gold(), paid->gold);
    const std::vector<Bytes> back = Brought(Command::CharPickUp);
    ASSERT_EQ(back.size(), 1u);
    const auto returned = ReadCharPickUp(back[0]);
    ASSERT_TRUE(returned.Succeeded());
    EXPECT_EQ(PlaceOf(returned->item), kWaiting);
    EXPECT_EQ(carried.At(kOfferedSlot), nullptr);

    // Room made by dropping draughts, the waiting items come into the pack first come first, as the client takes
    // them: a sword covers one column of three lines, the boots two of two; the boots as they were.
    for (const uint16_t cell :
         {Cell(3, 5, 3), Cell(3, 5, 4), Cell(3, 5, 5), Cell(3, 3, 4), Cell(3, 4, 4), Cell(3, 3, 5), Cell(3, 4, 5)})
    {
        CByteWriter drop;
        drop.U32(kCharacter).U16(cell).U8(1);
        AnswerPacket(Command::CharPullDown, drop.Take());
    }
    Take(kWaiting, Cell(3, 5, 3));
    Take(kWaiting, Cell(3, 3, 4));
    ASSERT_NE(carried.At(Cell(3, 5, 3)), nullptr);
    EXPECT_EQ(carried.At(Cell(3, 5, 3))->prototype, newSword);
    ASSERT_NE(carried.At(Cell(3, 3, 4)), nullptr);
    EXPECT_TRUE(*carried.At(Cell(3, 3, 4)) == boots) << "the same boots, details and all";
    EXPECT_EQ(carried.At(kWaiting), nullptr) << "nothing waits any more";
}

TEST_F(ExchangeClient, WithAFullPackAndAFullTemporaryInventoryOnlyAnExchangeThatMakesItsOwnRoomIsMade)
{
    // Twenty draughts wait already: the temporary inventory holds no more.
    server.State<WorldState>().waitingItems.assign(20, {.prototype = kDraught, .count = 1, .position = kWaiting});
    EnterWith(FullPack());
    CCarried& carried = server.State<CCarried>();
    ASSERT_EQ(carried.Waiting().size(), 20u);
    const uint32_t gold = carried.Gold();

    // The sword off his hand would need room that nothing has: refused, nothing paid, and the sword is still the
    // stand-in's, in the window's slot.
    const CarriedItem sword = *carried.At(kWieldedSword);
    Offer(kWieldedSword);
    EXPECT_EQ(Exchange().error, 7) << "no room";
    EXPECT_EQ(carried.Gold(), gold);
    EXPECT_TRUE(Brought(Command::CharPickUp).empty()) << "nothing more waits";
    EXPECT_EQ(carried.Waiting().size(), 20u);
    ASSERT_NE(carried.At(kOfferedSlot), nullptr);
    EXPECT_TRUE(*carried.At(kOfferedSlot) == sword);

    // The armour leaves its own room in the pack for the chain mail.
    Take(kOfferedSlot, kWieldedSword);
    Offer(Cell(0, 0, 0));
    ASSERT_EQ(Exchange().error, 0);
    EXPECT_EQ(PlaceHandedOver(), Cell(0, 0, 0));
    EXPECT_EQ(carried.Waiting().size(), 20u);
}
} // namespace
