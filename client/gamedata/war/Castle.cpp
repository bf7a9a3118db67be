/*
 * Holds a castle's owner, level, taxes and jewel stacks, and looks up its texts through the status
 * host. The level comes from the emblem's upgrade step when that is known, and from the last
 * stored value otherwise. Jewels sit in fixed slots, where null means an empty slot, and adding or
 * removing them requires the prototype to match the stack.
 */
#include "client/gamedata/war/Castle.h"

#include "client/gamedata/StatusHost.h"
#include "common/base/CastleGrade.h"

namespace
{
constexpr uint32_t kTextFirstTitle = 3802;
constexpr uint32_t kTextFirstName = 3810;
constexpr size_t kMaxNameLength = 31;
constexpr uint8_t kDefaultRank = 3;

SlotPtr CreateJewels(uint16_t prototypeId, uint8_t count)
{
    SlotPtr jewels = CSlotItem::CreateFromProtoID(prototypeId, {});
    if (jewels)
        jewels->SetCount(count);
    return jewels;
}
} // namespace

CCastle::CCastle()
{
    rights.fill(kDefaultRank);
}

CCastle::CCastle(const CharCastleInfoReply& notice)
    : id(notice.castleId), nation(notice.nation), secondByte(notice.secondByte), state(notice.state),
      gradeValue(notice.gradeValue), gold(notice.valueWord), position(notice.position), rights(notice.rights),
      m_level(notice.level), m_taxes(notice.taxes)
{
    // This fetches the name at once, so the status host must be ready before a castle is built
    // from a notice.
    SetIndex(notice.castleIndex);
    SetJewels(notice.jewelPrototypeId, notice.jewelCounts);
}

void CCastle::Reset(uint8_t owner)
{
    // The identifier, name, position and emblem survive a reset. With an emblem set, the next
    // GetLevel may therefore replace the zeroed level with the emblem's step.
    nation = owner;
    state = owner != 0;
    rights.fill(kDefaultRank);
    gradeValue = 0;
    gold = 0;
    warValue = 0;
    m_level = 0;
    m_taxes = {};
    m_jewels = {};
}

void CCastle::SetIndex(uint8_t index)
{
    m_index = index;
    // Index 2 reads text 3812. Titles start at 3802, so grade indices 0 to 7 stay below the names.
    m_name = CutText(GetStatusHost().GetText(kTextFirstName + index), kMaxNameLength);
}

std::string_view CCastle::GetTitleText(uint32_t gradeIndex)
{
    return GetStatusHost().GetText(kTextFirstTitle + gradeIndex);
}

std::string_view CCastle::GetGradeNameText() const
{
    return GetTitleText(LookupGradeIndex(gradeValue, GetLevel()));
}

void CCastle::SetEmblem(CreatureId emblemId)
{
    m_emblemId = emblemId;
    m_level = GetLevel();
}

uint8_t CCastle::GetLevel() const
{
    if (m_emblemId != 0)
        m_level = GetStatusHost().GetUpgradeStep(m_emblemId).value_or(m_level);
    return m_level;
}

void CCastle::SetTaxEntryRate(size_t entry, uint8_t percent)
{
    if (entry < m_taxes.size())
        m_taxes[entry].ratePercent = percent;
}

void CCastle::SetTaxEntryValue(size_t entry, uint32_t collected)
{
    if (entry < m_taxes.size())
        m_taxes[entry].collected = collected;
}

void CCastle::SetAllTaxEntryFlags()
{
    for (CastleTaxRecord& tax : m_taxes)
        tax.changeable = true;
}

void CCastle::SetJewels(uint16_t prototypeId, std::span<const uint8_t> counts)
{
    // Slots beyond the end of a short list of counts are emptied, like those with a count of 0.
    for (size_t slot = 0; slot < m_jewels.size(); ++slot)
        m_jewels[slot] = slot < counts.size() && counts[slot] != 0 ? CreateJewels(prototypeId, counts[slot]) : nullptr;
}

void CCastle::AddJewel(uint16_t prototypeId, size_t slot, uint8_t count)
{
    if (slot < m_jewels.size() && !m_jewels[slot])
        m_jewels[slot] = CreateJewels(prototypeId, 0);

    CSlotItem* jewels = GetJewel(slot);
    // The sum is capped as an int before it is narrowed: with a maximum of 255, 250 + 10 gives 255
    // and not 4.
    if (jewels && jewels->GetProtoID() == prototypeId)
        jewels->SetCount(static_cast<uint8_t>(std::min<int>(jewels->GetCount() + count, jewels->GetMaxDurability())));
}

void CCastle::RemoveJewel(uint16_t prototypeId, size_t slot, uint8_t count)
{
    CSlotItem* jewels = GetJewel(slot);
    if (!jewels || jewels->GetProtoID() != prototypeId)
        return;

    // Taking 3 from 5 leaves 2, while taking 5 or more empties the slot instead of keeping a stack
    // of 0.
    if (jewels->GetCount() > count)
        jewels->SetCount(static_cast<uint8_t>(jewels->GetCount() - count));
    else
        m_jewels[slot].reset();
}

uint16_t CCastle::GetFirstJewelPrototype() const
{
    for (const SlotPtr& jewels : m_jewels)
    {
        if (jewels)
            return jewels->GetProtoID();
    }
    // 0 means that no slot holds a stack.
    return 0;
}
