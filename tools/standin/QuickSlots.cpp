#include "tools/standin/QuickSlots.h"

#include <utility>

namespace standin
{
namespace
{
constexpr uint8_t kNoContainer = 0;
constexpr uint8_t kInventory = 2;
constexpr uint8_t kQuickSlot = 3;
constexpr uint8_t kSkillList = 4;
constexpr uint8_t kHand = 6;

uint8_t KindOf(uint16_t position)
{
    return static_cast<uint8_t>(position & 0xF);
}

size_t IndexOf(uint16_t position)
{
    return position >> 4;
}
} // namespace

void CQuickSlots::Apply(uint32_t character, const QuickSlotMove& move, QuickSlot learned)
{
    Bar& bar = m_bars[character];
    const uint8_t from = KindOf(move.source);
    const size_t fromIndex = IndexOf(move.source);
    const size_t to = IndexOf(move.target);
    if (KindOf(move.target) == kNoContainer)
    {
        if (from == kQuickSlot && fromIndex < kCount)
            bar[fromIndex] = {};
        return;
    }
    if (KindOf(move.target) != kQuickSlot || to >= kCount)
        return;
    switch (from)
    {
    case kSkillList:
        if (move.grade != 0 || move.level != 0)
            learned = {.grade = move.grade, .level = move.level};
        bar[to] = {.kind = QuickSlot::kSkill, .grade = learned.grade, .level = learned.level, .id = move.id};
        break;
    case kInventory:
    case kHand:
        bar[to] = {.kind = QuickSlot::kItem, .id = move.id};
        break;
    case kQuickSlot:
        if (fromIndex < kCount)
            std::swap(bar[to], bar[fromIndex]);
        break;
    default:
        break;
    }
}

void CQuickSlots::Write(CByteWriter& out, uint32_t character)
{
    for (const QuickSlot& slot : m_bars[character])
        out.U8(slot.kind).U8(slot.grade).U8(slot.level).U16(slot.id);
}
} // namespace standin
