#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "common/base/File.h"
#include "tests/support/Hex.h"
#include "tests/tools/standin/StandInClient.h"
#include "tools/standin/Carried.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace
{
using namespace standin;

constexpr uint32_t kCharacter = 5001; // the first sample character, who wields the training sword
constexpr uint32_t kSmith = 0x40000002;
constexpr uint16_t kTrainingSword = 701;
constexpr uint16_t kWieldedSword = 0x00B1; // equipment, the weapon's slot
constexpr uint16_t kIronOre = 2001;
constexpr uint16_t kUncutStone = 1900;
constexpr uint16_t kFirstCell = 0x0002;
constexpr uint16_t kSecondCell = 0x0012;
constexpr uint16_t kItemSlot = 0x0007; // the upgrade window's two slots
constexpr uint16_t kOreSlot = 0x0017;
constexpr size_t kHeaderSize = 12;

/// What the upgrade window shows for the sword at that upgrade level: its service fee, by the client's own item
/// rules.
uint32_t FeeShownFor(uint8_t level)
{
    CItemMgr items;
    EXPECT_TRUE(items.Load(JoinPath(test::SampleInstall(), "Language\\ENG\\ItemScript.gsf")));
    const ItemInfo* info = items.GetItemInfo(kTrainingSword);
    if (!info)
        return 0;
    // As the client makes it from the record that the upgrade before gave.
    std::unique_ptr<CItem> sword = CItemFactory::CreateItem(*info);
    sword->AsEquipment()->SetUpgradeLevel(level);
    const Bytes record = sword->ToRecord();
    std::unique_ptr<CItem> upgraded = CItemFactory::CreateItem(*info);
    EXPECT_GT(upgraded->Deserialize(record), 0u);
    return upgraded->GetPawnPrice();
}

class UpgradeFeature : public test::StandInClient
{
protected:
    UpgradeFeature()
    {
        server.State<WorldState>().inventoryItems = {{.prototype = kIronOre, .count = 3, .position = kFirstCell},
                                                     {.prototype = kUncutStone, .count = 1, .position = kSecondCell}};
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    void Take(uint16_t from, uint16_t to, uint8_t count)
    {
        CByteWriter move;
        move.U32(kCharacter).U16(from).U16(to).U8(count);
        Ask(Command::CharTakeItem, move.Take());
    }

    /// The answer's error code and body.
    std::pair<uint16_t, Bytes> Upgrade()
    {
        const size_t before = log.packets.size();
        CByteWriter ask;
        ask.U32(kSmith);
        log.link->Send(test::Wrapped(uint8_t(Command::CharUpgradeItem), ask.Take()));
        std::optional<Bytes> answer;
        EXPECT_TRUE(test::WaitUntil([&] {
            manager.Update(kAllBlocks);
            for (size_t i = before; i < log.packets.size() && !answer; ++i)
                if (log.packets[i][1] == uint8_t(Command::CharUpgradeItem))
                    answer = log.packets[i];
            return answer.has_value();
        }));
        const Bytes packet = answer.value_or(Bytes(kHeaderSize));
        return {static_cast<uint16_t>(packet[8] | packet[9] << 8), Bytes(packet.begin() + kHeaderSize, packet.end())};
    }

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
    for (const auto& [level, record] : upgrades)
    {
        SCOPED_TRACE(level);
        const uint32_t gold = Gold();
        const uint32_t fee = FeeShownFor(level - 1);
        ASSERT_GT(fee, 0u);
        const auto [error, body] = Upgrade();
        ASSERT_EQ(error, 0);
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
        server.State<CCarried>().Gold() = c.gold;
        CCarried& carried = server.State<CCarried>();
        const auto slotted = [&] {
            std::vector<std::optional<CarriedItem>> items;
            for (const uint16_t slot : {kItemSlot, kOreSlot})
                items.push_back(carried.At(slot) ? std::optional(*carried.At(slot)) : std::nullopt);
            return items;
        };
        const auto before = slotted();
        const auto [error, body] = Upgrade();
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_TRUE(slotted() == before) << "untouched";
        // Everything back where it came from, for the next case.
        if (c.itemFrom != 0)
            Take(kItemSlot, c.itemFrom, 1);
        if (c.oreFrom != 0)
            Take(kOreSlot, c.oreFrom, 1);
    }
}
} // namespace
