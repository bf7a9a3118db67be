#include "client/net/protocol/EntryPackets.h"
#include "common/base/ByteWriter.h"
#include "tests/tools/standin/StandInClient.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace
{
constexpr uint32_t kRowan = 5001;
constexpr uint32_t kIlse = 5002;
constexpr uint16_t kPowerStrike = 0x8102;
constexpr uint16_t kBow = 0x4001;
constexpr uint16_t kDraught = 3001;

class QuickSlotFeature : public test::StandInClient
{
protected:
    QuickSlotFeature() { Connect(); }

    /// The quick-slot bar's request: the position words of what is placed and of where it goes, then what it is.
    void Move(uint16_t source, uint16_t target, uint16_t id, uint8_t grade = 0, uint8_t level = 0)
    {
        CByteWriter move;
        move.U16(source).U16(target).U8(1).U16(id).U8(grade).U8(level);
        const Bytes reply = AnswerPacket(Command::CharQuickSlotMove, move.Take());
        ASSERT_FALSE(reply.empty());
    }

    /// The bar that the character login hands over.
    std::optional<std::array<QuickSlotRecord, kQuickSlotRecordCount>> Enter(uint32_t character)
    {
        const size_t before = log.packets.size();
        if (!EnterWorld(character))
            return std::nullopt;
        for (size_t i = before; i < log.packets.size(); ++i)
            if (log.packets[i][1] == uint8_t(Command::CharLogin))
                if (const auto reply = ReadCharLogin(log.packets[i]); reply.Succeeded())
                    return reply->quickSlots;
        return std::nullopt;
    }
};

void ExpectSlot(const QuickSlotRecord& slot, QuickSlotKind kind, uint16_t id, uint8_t grade, uint8_t level)
{
    EXPECT_EQ(slot.kind, kind);
    EXPECT_EQ(slot.id, id);
    EXPECT_EQ(slot.grade, grade);
    EXPECT_EQ(slot.level, level);
}

// Position words: the index above the low four bits, the container below: 3 the bar, 4 the skill list, 2 the
// inventory, 0 none.
TEST_F(QuickSlotFeature, TheBarIsKeptForEachCharacterAsItsMovesLeftIt)
{
    ASSERT_TRUE(Enter(kRowan));
    Move(0x0004, 0x0003, kPowerStrike); // skill list 0 to slot 0
    Move(0x0114, 0x0073, kBow, 2, 3);   // a social action, with its own grade and level, to slot 7
    Move(0x0012, 0x0023, kDraught);     // from the inventory to slot 2
    Move(0x0003, 0x0053, kPowerStrike); // slot 0 onto the empty slot 5
    Move(0x0023, 0x0073, kDraught);     // slot 2 onto slot 7, which trades places with it
    Move(0x0004, 0x0093, kPowerStrike); // skill list 0 to slot 9
    Move(0x0093, 0x0090, kPowerStrike); // slot 9 taken off the bar

    const auto bar = Enter(kRowan);
    ASSERT_TRUE(bar);
    for (const size_t empty : {0u, 1u, 9u, 19u})
        EXPECT_EQ((*bar)[empty].id, 0) << "slot " << empty;
    // The character login gives its skills at grade 0 and level 1.
    ExpectSlot((*bar)[5], QuickSlotKind::Skill, kPowerStrike, 0, 1);
    ExpectSlot((*bar)[7], QuickSlotKind::Item, kDraught, 0, 0);
    ExpectSlot((*bar)[2], QuickSlotKind::Skill, kBow, 2, 3);

    const auto other = Enter(kIlse);
    ASSERT_TRUE(other);
    for (const QuickSlotRecord& slot : *other)
        EXPECT_EQ(slot.id, 0) << "another character's bar is his own";
}
} // namespace
