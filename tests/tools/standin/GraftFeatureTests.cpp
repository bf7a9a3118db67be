#include "client/gamedata/item/Equipment.h"
#include "client/net/protocol/Command.h"
#include "common/base/ByteWriter.h"
#include "tests/support/Hex.h"
#include "tests/support/items/SampleItems.h"
#include "tests/tools/standin/CarriedItemsClient.h"
#include "tools/standin/Carried.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace
{
using namespace standin;

constexpr uint16_t kTrainingSword = 701;
constexpr uint16_t kSoldiersSword = 702;
constexpr uint16_t kProtectionCharm = 9207;
constexpr uint16_t kCharmCell = 0x0052;
constexpr uint16_t kTargetSlot = 0x00E7; // the graft window's three slots
constexpr uint16_t kMaterialSlot = 0x00F7;
constexpr uint16_t kResultSlot = 0x0107;
constexpr uint8_t kMaxDamage = 2;
constexpr uint8_t kArmor = 3;

class GraftFeature : public test::CarriedItemsClient
{
protected:
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function, which a
    // constructor does not allow.
    GraftFeature()
    {
        Connect();
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    // Asks for a graft of the pieces already lying in the window; the request names only the
    // attribute and the charm's position, with 0 for no charm.
    Answer Graft(uint8_t attribute, uint16_t charm = 0)
    {
        CByteWriter ask;
        ask.U32(kCharacter).U8(attribute).U16(charm);
        return AnswerTo(Command::CharItemOptionGraft, ask.Take());
    }

    std::vector<std::optional<CarriedItem>> Slots() { return At({kTargetSlot, kMaterialSlot, kResultSlot}); }
};

TEST_F(GraftFeature, TheGraftMovesTheAttributeHalfwayForTheFeeThatTheWindowShowsAndUsesTheMaterialUp)
{
    CCarried& carried = server.State<CCarried>();
    carried.Put(kSecondCell, test::RolledPiece(kTrainingSword));
    Take(kWieldedSword, kTargetSlot);
    Take(kSecondCell, kMaterialSlot);
    // What the window shows, worked out on the two pieces as the client has them.
    const std::unique_ptr<CItem> expected = Made(kTargetSlot);
    const std::unique_ptr<CItem> material = Made(kMaterialSlot);
    ASSERT_TRUE(expected && material);
    // Read before CheckUpgrade, which changes the piece it is called on; afterwards the old value
    // is gone.
    const int before = expected->AsEquipment()->GetValueWithoutRunes(Attribute::MaxDamage);
    ASSERT_GT(material->AsEquipment()->GetValueWithoutRunes(Attribute::MaxDamage), before) << "a gain to graft";
    const uint32_t gold = carried.Gold();
    const GraftOutcome shown =
        expected->AsEquipment()->CheckUpgrade(*material->AsEquipment(), false, Attribute::MaxDamage, 0.0f, gold);
    ASSERT_EQ(shown.result, GraftResult::Grafted);
    ASSERT_GT(shown.fee, 0u);
    ASSERT_GT(expected->AsEquipment()->GetValueWithoutRunes(Attribute::MaxDamage), before);
    // The record carries the position, so the expected piece must move to the result slot before
    // ToRecord or the comparison below would fail.
    expected->SetCurrentPos(ItemPos{kResultSlot});

    const Answer answer = Graft(kMaxDamage);
    ASSERT_EQ(answer.error, 0);
    CByteWriter head;
    const Bytes record = expected->ToRecord();
    // These fields take 4 + 4 + 1 + 2 = 11 bytes, which is where the item record starts in the
    // answer.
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
    // The stored piece is compared whole, serial included, and its record has serial 0; hence the
    // expected piece's serial is cleared first.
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
    carried.Put(kSecondCell, test::RolledPiece(kTrainingSword));
    // Two charms, so that one remains in the cell to be counted after the graft.
    carried.Put(kCharmCell, {.prototype = kProtectionCharm, .count = 2});
    Take(kWieldedSword, kTargetSlot);
    Take(kSecondCell, kMaterialSlot);
    const Answer answer = Graft(kMaxDamage, kCharmCell);
    ASSERT_EQ(answer.error, 0);
    ASSERT_GE(answer.body.size(), 11u);
    // The charm's position follows character, purse and record size, 4 + 4 + 1 = 9 bytes in, low
    // byte first.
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
    // A copy, so the sword in hand stays where it is while cases lay its double into either slot.
    const CarriedItem wielded = *carried.At(kWieldedSword);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto into = [&](uint16_t slot, uint16_t prototype) {
            if (prototype != 0)
                carried.Put(slot, prototype == 1 ? wielded : test::RolledPiece(prototype));
        };
        // A refused graft leaves its pieces lying, so both slots are emptied first; otherwise the
        // case with no material could find one from an earlier round.
        carried.Put(kTargetSlot, {});
        carried.Put(kMaterialSlot, {});
        into(kTargetSlot, c.target);
        into(kMaterialSlot, c.material);
        carried.Gold() = c.gold;
        // Taken after the case is laid out and before the request, so that only the graft itself
        // could make a difference.
        const auto before = Slots();
        const Answer answer = Graft(c.attribute);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(carried.Gold(), c.gold);
        EXPECT_TRUE(Slots() == before) << "untouched";
    }
}
} // namespace
