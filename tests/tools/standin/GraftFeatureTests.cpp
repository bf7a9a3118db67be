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

#include <memory>
#include <optional>
#include <vector>

namespace
{
using namespace standin;

constexpr uint32_t kCharacter = 5001; // the first sample character, who wields the training sword
constexpr uint16_t kTrainingSword = 701;
constexpr uint16_t kSoldiersSword = 702;
constexpr uint16_t kProtectionCharm = 9207;
constexpr uint16_t kWieldedSword = 0x00B1;
constexpr uint16_t kFirstCell = 0x0002;
constexpr uint16_t kSecondCell = 0x0012;
constexpr uint16_t kCharmCell = 0x0052;
constexpr uint16_t kTargetSlot = 0x00E7; // the graft window's three slots
constexpr uint16_t kMaterialSlot = 0x00F7;
constexpr uint16_t kResultSlot = 0x0107;
constexpr uint8_t kMaxDamage = 2;
constexpr uint8_t kArmor = 3;
constexpr size_t kSerialSize = 8;

class GraftFeature : public test::StandInClient
{
protected:
    GraftFeature()
    {
        EXPECT_TRUE(items.Load(JoinPath(test::SampleInstall(), "Language\\ENG\\ItemScript.gsf")));
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    /// A piece of that item as a refreshed shop rolls it at grade A, every attribute reaching the grade.
    CarriedItem RolledPiece(uint16_t prototype) const
    {
        const ItemInfo* info = items.GetItemInfo(prototype);
        EXPECT_NE(info, nullptr);
        if (!info)
            return {};
        std::unique_ptr<CItem> item = CItemFactory::CreateItem(*info);
        item->AsEquipment()->ApplyGrade(ItemGrade::A, kAttributeCount);
        return CarriedItemOf(item->ToRecord());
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

    void Take(uint16_t from, uint16_t to)
    {
        CByteWriter move;
        move.U32(kCharacter).U16(from).U16(to).U8(1);
        Ask(Command::CharTakeItem, move.Take());
    }

    Answer Graft(uint8_t attribute, uint16_t charm = 0)
    {
        CByteWriter ask;
        ask.U32(kCharacter).U8(attribute).U16(charm);
        return AnswerTo(Command::CharItemOptionGraft, ask.Take());
    }

    std::vector<std::optional<CarriedItem>> Slots()
    {
        std::vector<std::optional<CarriedItem>> slots;
        for (const uint16_t slot : {kTargetSlot, kMaterialSlot, kResultSlot})
        {
            const CarriedItem* item = server.State<CCarried>().At(slot);
            slots.push_back(item ? std::optional(*item) : std::nullopt);
        }
        return slots;
    }

    CItemMgr items;
};

TEST_F(GraftFeature, TheGraftMovesTheAttributeHalfwayForTheFeeThatTheWindowShowsAndUsesTheMaterialUp)
{
    CCarried& carried = server.State<CCarried>();
    carried.Put(kSecondCell, RolledPiece(kTrainingSword));
    Take(kWieldedSword, kTargetSlot);
    Take(kSecondCell, kMaterialSlot);
    // What the window shows, worked out on the two pieces as the client has them.
    const std::unique_ptr<CItem> expected = Made(kTargetSlot);
    const std::unique_ptr<CItem> material = Made(kMaterialSlot);
    ASSERT_TRUE(expected && material);
    const int before = expected->AsEquipment()->GetValueWithoutRunes(Attribute::MaxDamage);
    ASSERT_GT(material->AsEquipment()->GetValueWithoutRunes(Attribute::MaxDamage), before) << "a gain to graft";
    const uint32_t gold = carried.Gold();
    const GraftOutcome shown =
        expected->AsEquipment()->CheckUpgrade(*material->AsEquipment(), false, Attribute::MaxDamage, 0.0f, gold);
    ASSERT_EQ(shown.result, GraftResult::Grafted);
    ASSERT_GT(shown.fee, 0u);
    ASSERT_GT(expected->AsEquipment()->GetValueWithoutRunes(Attribute::MaxDamage), before);
    expected->SetCurrentPos(ItemPos{kResultSlot});

    const Answer answer = Graft(kMaxDamage);
    ASSERT_EQ(answer.error, 0);
    CByteWriter head;
    const Bytes record = expected->ToRecord();
    head.U32(kCharacter).U32(gold - shown.fee).U8(static_cast<uint8_t>(record.size())).U16(0);
    ASSERT_EQ(answer.body.size(), 11 + record.size());
    EXPECT_EQ(test::ToHex(ByteView(answer.body).first(11)), test::ToHex(head.Take()))
        << "character, purse, record size, no charm";
    EXPECT_EQ(test::ToHex(ByteView(answer.body).subspan(11 + kSerialSize)),
              test::ToHex(ByteView(record).subspan(kSerialSize)))
        << "the grafted sword in the result slot";
    EXPECT_EQ(carried.Gold(), gold - shown.fee);
    EXPECT_EQ(carried.At(kTargetSlot), nullptr);
    EXPECT_EQ(carried.At(kMaterialSlot), nullptr) << "the material is used up";
    ASSERT_NE(carried.At(kResultSlot), nullptr);
    EXPECT_EQ(carried.RecordAt(kResultSlot), [&] {
        expected->SetUID(0);
        return expected->ToRecord();
    }());

    // The result goes where the player puts it, and the window takes the next graft.
    Take(kResultSlot, kFirstCell);
    EXPECT_NE(carried.At(kFirstCell), nullptr);
    EXPECT_EQ(carried.At(kResultSlot), nullptr);
}

TEST_F(GraftFeature, AProtectionCharmThatTheRequestNamesIsUsedUpByOne)
{
    CCarried& carried = server.State<CCarried>();
    carried.Put(kSecondCell, RolledPiece(kTrainingSword));
    carried.Put(kCharmCell, {.prototype = kProtectionCharm, .count = 2});
    Take(kWieldedSword, kTargetSlot);
    Take(kSecondCell, kMaterialSlot);
    const Answer answer = Graft(kMaxDamage, kCharmCell);
    ASSERT_EQ(answer.error, 0);
    ASSERT_GE(answer.body.size(), 11u);
    EXPECT_EQ(answer.body[9] | answer.body[10] << 8, kCharmCell) << "the charm's place, whose count the client lowers";
    ASSERT_NE(carried.At(kCharmCell), nullptr);
    EXPECT_EQ(carried.At(kCharmCell)->count, 1);
}

TEST_F(GraftFeature, ARefusedGraftChangesNothing)
{
    struct Case
    {
        const char* what;
        uint16_t target; // prototypes for the two slots; 0 leaves one empty, 1 is the wielded sword
        uint16_t material;
        uint8_t attribute;
        uint32_t gold;
        uint16_t error;
    };
    const Case cases[] = {
        {"no material", 1, 0, kMaxDamage, 5000, 1},
        {"an attribute that a sword has not", 1, kTrainingSword, kArmor, 5000, 2},
        {"another item", 1, kSoldiersSword, kMaxDamage, 5000, 3},
        {"a material of a lower grade", kTrainingSword, 1, kMaxDamage, 5000, 4},
        {"too poor", 1, kTrainingSword, kMaxDamage, 0, 13},
    };
    CCarried& carried = server.State<CCarried>();
    const CarriedItem wielded = *carried.At(kWieldedSword);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto into = [&](uint16_t slot, uint16_t prototype) {
            if (prototype != 0)
                carried.Put(slot, prototype == 1 ? wielded : RolledPiece(prototype));
        };
        carried.Put(kTargetSlot, {});
        carried.Put(kMaterialSlot, {});
        into(kTargetSlot, c.target);
        into(kMaterialSlot, c.material);
        carried.Gold() = c.gold;
        const auto before = Slots();
        const Answer answer = Graft(c.attribute);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(carried.Gold(), c.gold);
        EXPECT_TRUE(Slots() == before) << "untouched";
    }
}
} // namespace
