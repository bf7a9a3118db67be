#pragma once

// The quick-slot bar of each character, as the server keeps it from the moves that the client asks for and hands it
// back with every character login.

#include "client/net/protocol/EntryPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "common/base/ByteWriter.h"

#include <array>
#include <cstdint>
#include <map>

namespace standin
{
class CQuickSlots
{
public:
    static constexpr size_t kCount = kQuickSlotRecordCount;
    static constexpr size_t kRecordSize = 5;
    using Bar = std::array<QuickSlotRecord, kCount>;

    /// A skill from the skill list or an item from the inventory or the hand fills the target slot; a slot moved onto
    /// another trades places with it, since the client holds what stood there as coming from the moved one's place; a
    /// move to no container empties the source slot. A skill that the move gives no grade and level keeps those of
    /// `learned`, the grade and level that the character has it at.
    void Apply(uint32_t character, const CharQuickSlotMoveRequest& move, QuickSlotRecord learned);

    const Bar& Of(uint32_t character) { return m_bars[character]; }

    /// The character login's section of the bar: five bytes a slot.
    void Write(CByteWriter& out, uint32_t character);

private:
    std::map<uint32_t, Bar> m_bars;
};
} // namespace standin
