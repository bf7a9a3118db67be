#include "client/core/SkillCooldowns.h"

#include "client/core/GameData.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/ItemInfo.h"
#include "client/gamedata/tables/SkillMgr.h"

#include <algorithm>

namespace
{

/// Bit 1 of an item's flags: using it starts the cool-down of its skill.
constexpr uint32_t kSharesSkillCooldown = 0x2;

/// Every slot that shows skills: the skill window's slots, the class and alternative lists, the social actions, the
/// quick slots, the selected skill and the item held on the cursor.
template <typename Visit>
void ForEachSkillSlot(CGameData& game, Visit visit)
{
    CCharStatus& status = game.status;
    for (const SlotPtr& slot : status.skillSlots)
        if (slot)
            visit(*slot);
    for (const SlotPtr& slot : status.alternateSkills)
        if (slot)
            visit(*slot);
    for (const SlotPtr& slot : status.classSkills)
        if (slot)
            visit(*slot);
    // The use of a social action asks these slots whether it is cooling down.
    for (const CSlotRef& ref : status.extraSkills)
        if (CSlotItem* slot = ref.Get())
            visit(*slot);
    for (const SlotPtr& slot : status.GetQuickSlots())
        if (slot)
            visit(*slot);
    CSlotItem* selected = status.GetSelectedItem();
    if (selected != nullptr)
        visit(*selected);
    if (CSlotItem* picked = game.GetPickedItem(); picked != nullptr && picked->IsSkill() && picked != selected)
        visit(*picked);
}

void StartCooldownOf(CGameData& game, uint16_t skill, uint16_t grade, bool hold)
{
    const SkillProtoType* record = CSkillMgr::GetInstance().GetSkillInfo(skill);
    const uint16_t parent = record == nullptr ? 0 : record->ParentId();
    const uint16_t linked = record == nullptr ? 0 : record->LinkedId();
    ForEachSkillSlot(game, [&](CSlotItem& slot) {
        if (!slot.IsSkill())
            return;
        const uint16_t id = slot.GetProtoID();
        if (id == skill)
            slot.SetCooldown(grade, hold, 0, 0);
        else if (id != 0 && (id == parent || id == linked))
            slot.SetCooldown(grade, hold, skill, 0);
    });
}

} // namespace

void CGameData::StartSkillCooldown(uint16_t grade, bool release)
{
    const CSlotItem* selected = status.GetSelectedItem();
    if (selected != nullptr)
        StartCooldownOf(*this, selected->GetProtoID(), grade, release);
}

void StartSkillCooldownById(uint16_t skill, uint16_t grade, bool hold)
{
    StartCooldownOf(GetGameData(), skill, grade, hold);
}

void CGameData::ClearSkillCooldown(uint16_t skillId)
{
    ForEachSkillSlot(*this, [&](CSlotItem& slot) {
        if (!slot.IsSkill() || slot.GetProtoID() != skillId || !slot.cooldown.IsRunning())
            return;
        slot.SetCooldown(slot.cooldown.grade, false, 0, 0);
        slot.ClearCooldown();
    });
}

void CGameData::ApplySkillCooldownById(uint16_t skillId, int32_t milliseconds)
{
    const SkillProtoType* record = CSkillMgr::GetInstance().GetSkillInfo(skillId);
    const uint16_t parent = record != nullptr && record->ParentId() != 0 ? record->ParentId() : skillId;
    const uint16_t linked = record != nullptr && record->LinkedId() != 0 ? record->LinkedId() : skillId;
    const auto sharesCooldown = [&](const CSlotItem& slot) {
        if (slot.IsSkill())
            return false;
        const ItemInfo& info = slot.GetInfo();
        return (info.flags & kSharesSkillCooldown) != 0 && (info.skillId == parent || info.skillId == linked);
    };
    const uint32_t time = static_cast<uint32_t>(std::max(milliseconds, 0));
    bool listed = false;
    for (const SlotPtr& slot : status.GetInventory().GetItems())
    {
        if (!slot || !sharesCooldown(*slot))
            continue;
        // A time of 0 starts the item's own cooldown; what the item started is the time capped at its own.
        const uint32_t started = slot->SetCooldown(0, false, 0, time);
        if (!listed)
        {
            status.cooldowns[parent] = static_cast<int32_t>(started);
            listed = true;
        }
    }
    for (const SlotPtr& slot : status.GetQuickSlots())
        if (slot && sharesCooldown(*slot))
            slot->SetCooldown(0, false, 0, time);
    if (CSlotItem* picked = GetPickedItem(); picked != nullptr && sharesCooldown(*picked))
        picked->SetCooldown(0, false, 0, time);
}
