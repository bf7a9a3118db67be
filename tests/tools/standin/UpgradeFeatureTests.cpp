#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "tests/support/Hex.h"
#include "tests/support/items/SampleItems.h"
#include "tests/tools/standin/CarriedItemsClient.h"
#include "tools/standin/Carried.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace standin;

constexpr uint32_t kSmith = 0x40000002;
constexpr uint16_t kTrainingSword = 701;
constexpr uint16_t kIronOre = 2001;
constexpr uint16_t kUncutStone = 1900;
constexpr uint16_t kItemSlot = 0x0007; // the upgrade window's two slots
constexpr uint16_t kOreSlot = 0x0017;

/// What the upgrade window shows for the sword at that upgrade level: its service fee, by the client's own item
/// rules.
uint32_t FeeShownFor(uint8_t level)
{
    // An unknown item gives a fee of 0, which the caller's check for a fee above 0 turns into a
    // failure.
    const ItemInfo* info = test::SampleItems().GetItemInfo(kTrainingSword);
    if (!info)
        return 0;
    // As the client makes it from the record that the upgrade before gave.
    std::unique_ptr<CItem> sword = CItemFactory::CreateItem(*info);
    sword->AsEquipment()->SetUpgradeLevel(level);
    const std::unique_ptr<CItem> upgraded = test::ItemFromRecord(sword->ToRecord());
    // This check does not leave the function, so the return below still has to handle null.
    EXPECT_NE(upgraded, nullptr);
    return upgraded ? upgraded->GetPawnPrice() : 0;
}

class UpgradeFeature : public test::CarriedItemsClient
{
protected:
    UpgradeFeature()
    {
        // Must be set before the login, so that the character enters with the ore and the stone.
        server.State<WorldState>().inventoryItems = {{.prototype = kIronOre, .count = 3, .position = kFirstCell},
                                                     {.prototype = kUncutStone, .count = 1, .position = kSecondCell}};
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    Answer Upgrade()
    {
        CByteWriter ask;
        ask.U32(kSmith);
        return AnswerTo(Command::CharUpgradeItem, ask.Take());
    }

    // Reads the purse on the server's side, independent of what a reply claims.
    uint32_t Gold() { return server.State<CCarried>().Gold(); }
};

TEST_F(UpgradeFeature, EachUpgradeChargesTheFeeShownTakesAnOreAndRaisesTheLevelByOne)
{
    Take(kWieldedSword, kItemSlot, 1);
    Take(kFirstCell, kOreSlot, 3);
    // The record after its serial: the sword in the window's slot, as new, its level in the top five bits of the
    // upgrade word, and nothing else added.
    const std::pair<uint8_t, const char*> upgrades[] = {{1, "BD02 0700 14 64 0008 00 00 00 00"},
                                                        {2, "BD02 0700 14 64 0010 00 00 00 00"}};
    // Level 1 is 1 << 11 = 0x0800, sent low byte first as 00 08; level 2 is 0x1000, sent as 00 10.
    for (const auto& [level, record] : upgrades)
    {
        SCOPED_TRACE(level);
        const uint32_t gold = Gold();
        // The fee belongs to the level before the upgrade: the first one pays what a level 0 sword
        // shows.
        const uint32_t fee = FeeShownFor(level - 1);
        ASSERT_GT(fee, 0u);
        const auto [error, body] = Upgrade();
        ASSERT_EQ(error, 0);
        // Eleven bytes of head and the record's eight-byte serial make 19. The serial is left
        // uncompared, and the size check keeps the subspan below within the body.
        ASSERT_GT(body.size(), 19u);
        CByteWriter head;
        head.U32(kCharacter).U32(gold - fee).U8(static_cast<uint8_t>(3 - level)).U8(0).U8(20);
        EXPECT_EQ(test::ToHex(ByteView(body).first(11)), test::ToHex(head.Take()))
            << "character, purse, ore left, durability left alone, record size";
        EXPECT_EQ(test::ToHex(ByteView(body).subspan(19)), test::ToHex(test::Hex(record)));
        EXPECT_EQ(Gold(), gold - fee);
    }
}

TEST_F(UpgradeFeature, ARefusedUpgradeNamesItsReasonAndChangesNothing)
{
    struct Case
    {
        const char* what;
        uint16_t itemFrom;
        uint16_t oreFrom;
        uint32_t gold;
        uint16_t error;
    };
    // A source of 0 leaves that slot empty. The last case has a wrong item and a wrong ore at once
    // and expects 3, not 4, so the item has to be judged before the ore.
    const Case cases[] = {
        {"no ore", kWieldedSword, 0, 5000, 7},
        {"no item", 0, kFirstCell, 5000, 7},
        {"a gem for an ore", kWieldedSword, kSecondCell, 5000, 4},
        {"too poor", kWieldedSword, kFirstCell, 1, 5},
        {"ore for an item", kFirstCell, kSecondCell, 5000, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.itemFrom != 0)
            Take(c.itemFrom, kItemSlot, 1);
        if (c.oreFrom != 0)
            Take(c.oreFrom, kOreSlot, 1);
        // Set anew for every case, since the "too poor" case would otherwise leave a purse of 1 to
        // the next.
        server.State<CCarried>().Gold() = c.gold;
        const auto before = At({kItemSlot, kOreSlot});
        const auto [error, body] = Upgrade();
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_TRUE(At({kItemSlot, kOreSlot}) == before) << "untouched";
        // Everything back where it came from, for the next case.
        if (c.itemFrom != 0)
            Take(kItemSlot, c.itemFrom, 1);
        if (c.oreFrom != 0)
            Take(kOreSlot, c.oreFrom, 1);
    }
}
} // namespace
