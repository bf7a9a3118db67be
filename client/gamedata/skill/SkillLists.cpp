/*
 * Builds the skill lists from the class, the abilities and the learned records, and hands each
 * line to the host's panels. The lists own the items while the host receives references to them,
 * so the panels are cleared before the items go. RebuildSkillList has to run before
 * RefreshToggleAbilities, which takes the grades from classSkills. The remaining methods find a
 * skill by its lock code and release held cooldowns.
 */
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/StatusHost.h"
#include "client/gamedata/tables/SkillMgr.h"

namespace
{
constexpr uint8_t kSocialActionLine = 255;

/// The lock codes from 71 on belong to these skills, which items trigger.
constexpr uint8_t kFirstItemSkillCode = 71;
// The position is the code less 71, so code 73 gives 0x8D16; reordering the table changes which
// skill a code triggers.
constexpr uint16_t kItemSkills[] = {0x8D12, 0x8D14, 0x8D16, 0x99A1, 0x99A2, 0x99A3};

SlotPtr CreateListed(uint16_t skillId, SkillStep step, size_t index)
{
    return CSlotItem::CreateSkill(skillId, step, ContainerKind::SkillList, static_cast<uint8_t>(index));
}

/// Skips a skill that could not be made.
void AddLine(std::vector<SlotPtr>& list, SlotPtr skill, SkillLineKind kind, size_t index)
{
    // The item is stored first, because the host is handed a reference to the one that the list
    // owns.
    if (skill)
        GetStatusHost().AddSkillLine(kind, *list.emplace_back(std::move(skill)), static_cast<uint8_t>(index));
}

// Returns 0 when no slot answers to the code, so 0 cannot serve as a skill identifier here.
uint16_t FindByLockCode(std::span<const SlotPtr> slots, uint8_t code)
{
    for (const SlotPtr& slot : slots)
    {
        if (const uint16_t id = slot ? slot->GetIdIfGradeFlag(code) : 0)
            return id;
    }
    return 0;
}

// Leaves cooldowns that are not held as they are.
void ReleaseHeldCooldowns(std::span<const SlotPtr> slots)
{
    for (const SlotPtr& slot : slots)
    {
        if (slot && slot->IsSkill() && slot->cooldown.held)
            slot->SetCooldown(slot->cooldown.grade, false);
    }
}
} // namespace

void CCharStatus::DropSkillLists()
{
    GetStatusHost().ClearSkillPanels();
    skillSlots = {};
    classSkills.clear();
    alternateSkills.clear();
    socialActions.clear();
}

void CCharStatus::RebuildSkillList()
{
    DropSkillLists();
    // Comes before the toggles and the panel layout, which read ability values.
    RefreshAbilityValues();

    AddLine(socialActions, CreateListed(kSocialActionId, {0, 1}, 0), SkillLineKind::Ability, kSocialActionLine);
    for (const ToggleSkill& toggle : kToggleSkills)
    {
        // The value is the grade plus one: 3 gives grade 2. The cap keeps the grade within the
        // table, and as 0 takes the other branch, the subtraction cannot wrap.
        if (const uint16_t value = GetAbilityValue(toggle.ability))
            AddClassSkill(toggle.improvedId, static_cast<uint8_t>(std::min<size_t>(value, kSkillGradeCount) - 1));
        else
            AddClassSkill(toggle.plainId, 0);
    }
    for (const uint16_t id : CSkillMgr::GetInstance().GetClassSkills(GetClass()))
        AddClassSkill(id, 0);
    for (uint8_t index = 0; index < kLearnedSkillCount; ++index)
        AddLearnedSkill(index);

    // Runs last, once all the lines have been added.
    GetStatusHost().LayOutSkillPanels(GetAbilityValue(Ability::ExtraPanel));
}

void CCharStatus::AddClassSkill(uint16_t skillId, uint8_t grade)
{
    // The index is the current size, so a skill that could not be made leaves no gap in the
    // numbering.
    const size_t index = classSkills.size();
    AddLine(classSkills, CreateListed(skillId, {grade, 1}, index), SkillLineKind::Class, index);
}

// The slot keeps the index of its learned record. A record that holds neither an ability nor a
// class skill leaves its slot empty.
void CCharStatus::AddLearnedSkill(uint8_t index)
{
    const LearnedSkillRecord& entry = learnedSkills.entries[index];
    const SkillStep step{entry.grade, entry.level};
    const bool isAbility = IsAbilityId(entry.skillId);
    if (!isAbility && !IsClassSkillId(entry.skillId))
        return;

    // The social action has the first place of the ability panel.
    const SlotPtr& slot = skillSlots[index] = CreateListed(entry.skillId, step, isAbility ? index + 1 : index);
    if (!slot)
        return;

    GetStatusHost().AddSkillLine(isAbility ? SkillLineKind::Ability : SkillLineKind::Learned, *slot, index);
    // The linked skill takes over the step of the learned one; abilities get no alternate.
    if (const uint16_t linkedId = slot->GetSkillInfo()->LinkedId(); linkedId != 0 && !isAbility)
        AddLine(alternateSkills, CreateListed(linkedId, step, index), SkillLineKind::Alternate, index);
}

// Clears the variant that no longer applies from the quick slots, then renews the improved skills
// there so that they show the current grade.
void CCharStatus::RefreshToggleAbilities()
{
    for (const ToggleSkill& toggle : kToggleSkills)
        RemoveQuickSlotsForId(GetAbilityValue(toggle.ability) != 0 ? toggle.plainId : toggle.improvedId);

    for (const SlotPtr& skill : classSkills)
    {
        const uint16_t id = skill->GetProtoID();
        if (std::ranges::count(kToggleSkills, id, &ToggleSkill::improvedId) != 0)
            ReplaceQuickSlotSkill(id, skill->GetGrade());
    }
}

void CCharStatus::ReplaceQuickSlotSkill(uint16_t skillId, uint8_t grade)
{
    CStatusHost& host = GetStatusHost();
    for (uint8_t index = 0; index < kQuickSlotCount; ++index)
    {
        const CSlotItem* old = GetQuickSlot(index);
        if (!old || old->GetProtoID() != skillId)
            continue;
        SlotPtr skill = CSlotItem::CreateSkill(skillId, {grade, 1}, ContainerKind::QuickSlot, index);
        if (!skill)
            return;

        // Copied while the old item still exists, so that a change of grade does not reset a
        // running cooldown; only its grade is brought up to date.
        skill->cooldown = old->cooldown;
        skill->cooldown.grade = grade;
        // The selection points at the item about to be replaced. It is therefore dropped before
        // SetQuickSlot and set to the new item afterwards.
        const bool wasSelected = GetSelectedItem() == old;
        if (wasSelected)
        {
            host.UpdateItemSkillToggle(nullptr);
            SetSelectedItem(nullptr);
        }
        SetQuickSlot(index, std::move(skill));
        if (wasSelected)
        {
            host.UpdateItemSkillToggle(GetQuickSlot(index));
            SetSelectedItem(GetQuickSlot(index));
        }
    }
}

uint16_t CCharStatus::FindItemSkillCode(uint8_t code) const
{
    // The cast wraps codes below 71 to large numbers, for example 70 to 255, so one comparison
    // rejects codes on both sides of the range.
    if (const auto index = static_cast<uint8_t>(code - kFirstItemSkillCode); index < std::size(kItemSkills))
        return kItemSkills[index];
    // Class skills take precedence over learned ones with the same code.
    const uint16_t classSkill = FindByLockCode(classSkills, code);
    return classSkill != 0 ? classSkill : FindByLockCode(skillSlots, code);
}

void CCharStatus::ReleaseSkillItems()
{
    ReleaseHeldCooldowns(GetQuickSlots());
    ReleaseHeldCooldowns(skillSlots);
    ReleaseHeldCooldowns(classSkills);
    skillReleaseFlag = 0;
}
