/*
 * Keeps a quick-slot bar for each character, changed by the client's move requests and written out
 * slot by slot for the login. Both paths use the same map, where a character's first use creates a
 * bar of default slots.
 */
#include "tools/standin/QuickSlots.h"

#include "client/gamedata/item/ItemPos.h"

#include <utility>

namespace standin
{

void CQuickSlots::Apply(uint32_t character, const CharQuickSlotMoveRequest& move, QuickSlotRecord learned)
{
    Bar& bar = m_bars[character];
    const ItemPos source{move.source};
    const ItemPos target{move.target};
    const ContainerKind from = source.Kind();
    const size_t fromIndex = source.Index();
    const size_t to = target.Index();
    if (target.Kind() == ContainerKind::None)
    {
        if (from == ContainerKind::QuickSlot && fromIndex < kCount)
            bar[fromIndex] = {};
        return;
    }
    // Guards the writes below: a target outside the bar changes nothing.
    if (target.Kind() != ContainerKind::QuickSlot || to >= kCount)
        return;
    switch (from)
    {
    case ContainerKind::SkillList:
        // One nonzero value replaces the whole pair: a move with grade 0 and level 3 stores
        // exactly that, not the learned grade.
        if (move.grade != 0 || move.level != 0)
            learned = {.grade = move.grade, .level = move.level};
        bar[to] = {.kind = QuickSlotKind::Skill, .grade = learned.grade, .level = learned.level, .id = move.id};
        break;
    case ContainerKind::Inventory:
    case ContainerKind::Cursor:
        bar[to] = {.kind = QuickSlotKind::Item, .id = move.id};
        break;
    case ContainerKind::QuickSlot:
        // A source index beyond the bar is ignored, so the swap stays within the array.
        if (fromIndex < kCount)
            std::swap(bar[to], bar[fromIndex]);
        break;
    default:
        break;
    }
}

void CQuickSlots::Write(CByteWriter& out, uint32_t character)
{
    for (const QuickSlotRecord& slot : m_bars[character])
        out.U8(static_cast<uint8_t>(slot.kind)).U8(slot.grade).U8(slot.level).U16(slot.id);
}
} // namespace standin
