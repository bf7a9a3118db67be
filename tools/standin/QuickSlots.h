#pragma once

// The quick-slot bar of each character, as the server keeps it from the moves that the client asks for and hands it
// back with every character login.

#include "common/base/ByteWriter.h"

#include <array>
#include <cstdint>
#include <map>

namespace standin
{
struct QuickSlot
{
    static constexpr uint8_t kEmpty = 0;
    static constexpr uint8_t kSkill = 1;
    static constexpr uint8_t kItem = 2;

    uint8_t kind = kEmpty;
    uint8_t grade = 0;
    uint8_t level = 0;
    uint16_t id = 0;
};

/// What a move asks for: the position words of what is placed and of where it goes, and what it is.
struct QuickSlotMove
{
    uint16_t source = 0;
    uint16_t target = 0;
    uint16_t id = 0;
    uint8_t grade = 0;
    uint8_t level = 0;
};

class CQuickSlots
{
public:
    static constexpr size_t kCount = 20;
    static constexpr size_t kRecordSize = 5;
    using Bar = std::array<QuickSlot, kCount>;

    /// A skill from the skill list or an item from the inventory or the hand fills the target slot; a slot moved onto
    /// another trades places with it, since the client holds what stood there as coming from the moved one's place; a
    /// move to no container empties the source slot. A skill that the move gives no grade and level keeps those of
    /// `learned`, the grade and level that the character has it at.
    void Apply(uint32_t character, const QuickSlotMove& move, QuickSlot learned);

    const Bar& Of(uint32_t character) { return m_bars[character]; }

    /// The character login's section of the bar: five bytes a slot.
    void Write(CByteWriter& out, uint32_t character);

private:
    std::map<uint32_t, Bar> m_bars;
};
} // namespace standin
