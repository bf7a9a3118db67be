#include "client/net/protocol/Command.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tests/tools/standin/CarriedItemsClient.h"
#include "tools/standin/Carried.h"
#include "tools/standin/WorldState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
using namespace standin;

constexpr uint16_t kHealingDraught = 3001;
constexpr uint16_t kManaDraught = 3002;
constexpr uint16_t kHomingDraught = 9204;
constexpr uint16_t kWolfPelt = 3501;
constexpr uint16_t kCursor = 0x0006;

constexpr uint16_t kPeltCell = 0x0042;

class CompoundFeature : public test::CarriedItemsClient
{
protected:
    CompoundFeature() { Connect(); }

    /// Enters the world anew, carrying the draughts of the sample's one combination for them (two healing draughts
    /// and a mana draught make a homing draught) and a pelt.
    void Stage(uint8_t healing, uint8_t mana)
    {
        server.State<WorldState>().inventoryItems = {
            {.prototype = kHealingDraught, .count = healing, .position = kFirstCell},
            {.prototype = kManaDraught, .count = mana, .position = kSecondCell},
            {.prototype = kWolfPelt, .count = 1, .position = kPeltCell}};
        EXPECT_TRUE(EnterWorld(kCharacter));
    }

    /// Drops the stack held from `material` on the item at `target`, as the client asks.
    Answer Combine(uint16_t material, uint16_t target, uint8_t count)
    {
        CByteWriter ask;
        ask.U32(kCharacter).U16(material).U16(target).U8(count);
        return AnswerTo(Command::CharItemCompound, ask.Take());
    }
};

TEST_F(CompoundFeature, TwoHealingDraughtsDroppedOnAManaDraughtMakeAHomingDraughtInItsPlace)
{
    Stage(2, 1);
    const auto [error, body] = Combine(kFirstCell, kSecondCell, 2);
    ASSERT_EQ(error, 0);
    // The character, the held stack's place, the result's place, the material, none left, and the result's record.
    CByteWriter head;
    head.U32(kCharacter).U16(kFirstCell).U16(kSecondCell).U16(kHealingDraught).U8(0).U8(14);
    const Bytes expected = head.Take();
    ASSERT_EQ(body.size(), expected.size() + 14);
    EXPECT_EQ(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    const std::unique_ptr<CItem> made = test::ItemFromRecord(ByteView(body).subspan(expected.size()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetPrototypeID(), kHomingDraught);
    EXPECT_EQ(made->GetNumOrDurability(), 1);
    EXPECT_EQ(made->GetPos().word, kSecondCell);

    EXPECT_EQ(At({kFirstCell, kSecondCell}), (std::vector<std::optional<CarriedItem>>{
                                                 std::nullopt, CarriedItem{.prototype = kHomingDraught, .count = 1}}));
}

// What is left of the held stack stays where it lay, the part that was not held too; what is left of the other one
// is held next, on the cursor.
TEST_F(CompoundFeature, WhatIsLeftOfEitherStackIsHeldAndThePartNotHeldStays)
{
    struct Case
    {
        const char* what;
        uint8_t healing, mana;
        uint16_t material;
        uint8_t held;
        uint16_t leftAt, leftPrototype;
        uint8_t left, atMaterial, made;
    };
    const Case cases[] = {
        {"two of three held from the bag, one stays", 3, 1, kFirstCell, 2, kFirstCell, kHealingDraught, 0, 1, 1},
        {"four held on the cursor, two stay held", 4, 1, kCursor, 4, kCursor, kHealingDraught, 2, 2, 1},
        {"four held on two, both used up twice", 4, 2, kCursor, 4, kCursor, kHealingDraught, 0, 0, 2},
        {"two held on three, two mana held next", 2, 3, kCursor, 2, kCursor, kManaDraught, 2, 2, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        Stage(test.healing, test.mana);
        if (test.material == kCursor)
            Take(kFirstCell, kCursor, test.held);
        const auto [error, body] = Combine(test.material, kSecondCell, test.held);
        ASSERT_EQ(error, 0);
        CByteReader in(body);
        in.U32();
        EXPECT_EQ(in.U16(), test.leftAt);
        EXPECT_EQ(in.U16(), kSecondCell);
        EXPECT_EQ(in.U16(), test.leftPrototype);
        EXPECT_EQ(in.U8(), test.left);
        const CarriedItem* atMaterial = server.State<CCarried>().At(test.material);
        EXPECT_EQ(atMaterial ? atMaterial->count : 0, test.atMaterial);
        const std::unique_ptr<CItem> made = Made(kSecondCell);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetPrototypeID(), kHomingDraught);
        EXPECT_EQ(made->GetNumOrDurability(), test.made);
    }
}

// Each refusal has the code whose text tells the player why, and leaves what the character carries as it was.
TEST_F(CompoundFeature, ARefusedCombinationSaysWhyAndChangesNothing)
{
    struct Case
    {
        const char* what;
        uint8_t carried;
        uint16_t material, target;
        uint8_t count;
        uint16_t error;
    };
    const Case cases[] = {
        {"one healing draught is too few", 1, kFirstCell, kSecondCell, 1, 3},
        {"three do not fit the rule's two", 3, kFirstCell, kSecondCell, 3, 4},
        {"no rule for draughts on a pelt", 2, kFirstCell, kPeltCell, 2, 2},
        {"nothing lies at the held place", 2, 0x0072, kSecondCell, 2, 2},
        {"more held than is carried", 2, kFirstCell, kSecondCell, 4, 2},
        {"an item on itself", 2, kFirstCell, kFirstCell, 2, 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        Stage(test.carried, 1);
        const auto before = At({kFirstCell, kSecondCell, kPeltCell});
        EXPECT_EQ(Combine(test.material, test.target, test.count).error, test.error);
        EXPECT_EQ(At({kFirstCell, kSecondCell, kPeltCell}), before);
    }
}
} // namespace
