/*
 * Decides whether a skill can be used and at what step, then has the host start it.
 * GetSkillUseBlock explains what stops the selected skill, while GetSkillUseState looks a skill up
 * by its identifier and reports only its cooldown. CheckSkillStatRequirement and LimitSkillByMana
 * lower a wanted step to what the character can manage; both read the selected skill, and without
 * one they return the step unchanged. UseSkill runs the checks by identifier, applies the
 * attribute limit and passes the result on.
 */
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/status/Scaling.h"
#include "client/gamedata/StatusHost.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/gamedata/tables/SkillProtoType.h"

namespace
{
constexpr uint32_t kTextCoolingDown = 143;
constexpr uint32_t kTextSkillNotFound = 814;
constexpr uint32_t kTextNotNow = 4238;

enum class Condition : uint8_t
{
    HitPointsByPower,
    HitPointsByLevel,
    CastleFlag,
    NoTimedFlag,
};

struct SkillCondition
{
    uint16_t skillId;
    Condition condition;
    int hitPointsPerStep = 0;
};

// The search stops at the first entry for a skill, so a second condition for the same one would go
// unread.
constexpr SkillCondition kConditions[] = {
    {0x9703, Condition::HitPointsByPower, 10}, {0x8B05, Condition::HitPointsByPower, 10},
    {0x8C04, Condition::HitPointsByPower, 10}, {0x9106, Condition::HitPointsByPower, 20},
    {0x9206, Condition::HitPointsByPower, 20}, {0x8302, Condition::HitPointsByPower, 20},
    {0x8503, Condition::HitPointsByLevel, 30}, {0x8805, Condition::CastleFlag},
    {0x8704, Condition::CastleFlag},           {0x9504, Condition::CastleFlag},
    {0x9804, Condition::CastleFlag},           {0x9305, Condition::NoTimedFlag},
};

// What the last grade of a HitPointsByLevel skill needs instead.
constexpr int kLastGradeHitPoints = 10000;
constexpr int kLastGradeMana = 4000;

// The demand grows with the step: grade 1, level 2 is step 8, so 10 hit points per step make 80
// before magic power is added in.
SkillUseVerdict Check(const SkillCondition& rule, SkillStep step, const OwnVitals& vitals, const CCharStatus& status)
{
    using enum SkillUseVerdict;
    const double hitPoints = rule.hitPointsPerStep * step.Index();
    switch (rule.condition)
    {
    case Condition::HitPointsByPower:
        // Having exactly the computed amount is still too few here, whereas the level rule below
        // accepts it.
        return vitals.hitPoints <= Scaled(hitPoints * (status.GetFinalStatus().magicPower + 100), kOnePercent)
                   ? TooFewHitPoints
                   : Usable;
    case Condition::HitPointsByLevel:
        // The last grade leaves the formula and asks for fixed amounts, hit points before mana.
        if (step.grade < kSkillGradeCount - 1)
            return vitals.hitPoints < hitPoints * (Times(vitals.level, 0.05f) + 1) ? TooFewHitPoints : Usable;
        if (vitals.hitPoints < kLastGradeHitPoints)
            return BelowFixedHitPoints;
        return vitals.mana < kLastGradeMana ? BelowFixedMana : Usable;
    case Condition::CastleFlag:
        return status.castleFlag ? Usable : CastleFlagClear;
    case Condition::NoTimedFlag:
        return GetStatusHost().CheckOwnTimedFlag() ? TimedFlagSet : Usable;
    }
    return Usable;
}

/// The first step below `wanted` that `allows` refuses, or `wanted`.
template <class Allows>
SkillStep LimitStep(SkillStep wanted, Allows allows)
{
    // Tests each step from 0 up and stops at the first refusal. If 14 is wanted, which is grade 2,
    // level 2, and step 9 is refused, the answer is grade 1, level 3. The wanted step itself is
    // not tested.
    for (int index = 0; index < wanted.Index(); ++index)
    {
        if (!allows(SkillStep::At(index)))
            return SkillStep::At(index);
    }
    return wanted;
}

// The two overloads let FindShowing search both lists that own their items and lists that refer to
// them.
CSlotItem* Borrow(const SlotPtr& slot)
{
    return slot.get();
}

CSlotItem* Borrow(const CSlotRef& slot)
{
    return slot.Get();
}

template <class Slots>
const CSlotItem* FindShowing(const Slots& slots, uint16_t skillId)
{
    for (const auto& held : slots)
    {
        if (const CSlotItem* slot = Borrow(held); slot && slot->GetProtoID() == skillId)
            return slot;
    }
    return nullptr;
}
} // namespace

// Null has three causes: nothing selected, an item that triggers a skill, or an unknown
// identifier. GetSkillUseBlock tests the first two itself so as to tell them apart.
const SkillProtoType* CCharStatus::GetSelectedSkill() const
{
    const CSlotItem* selected = GetSelectedItem();
    if (!selected || selected->GetType() == ItemType::SkillItem)
        return nullptr;
    return CSkillMgr::GetInstance().GetSkillInfo(selected->GetProtoID());
}

SkillUseVerdict CCharStatus::GetSkillUseBlock() const
{
    using enum SkillUseVerdict;
    const CSlotItem* selected = GetSelectedItem();
    if (!selected)
        return NothingSelected;
    // Such an item passes without a look at vitals, conditions or cooldown.
    if (selected->GetType() == ItemType::SkillItem)
        return Usable;
    const SkillProtoType* skill = GetSelectedSkill();
    if (!skill)
        return UnknownSkill;
    const std::optional<OwnVitals> vitals = GetStatusHost().GetOwnVitals();
    if (!vitals)
        return NoCreature;

    // Conditions are judged before the cooldown, so an unmet one is reported even while the skill
    // cools down.
    const auto* rule = std::ranges::find(kConditions, skill->Id(), &SkillCondition::skillId);
    if (rule != std::end(kConditions))
    {
        if (const SkillUseVerdict verdict = Check(*rule, selected->GetStep(), *vitals, *this); verdict != Usable)
            return verdict;
    }
    if (IsEmoteId(skill->Id()) && GetStatusHost().CheckOwnTimedFlag())
        return TimedFlagSet;
    return selected->cooldown.IsRunning() ? CoolingDown : Usable;
}

SkillStep CCharStatus::CheckSkillStatRequirement(SkillStep wanted) const
{
    const SkillProtoType* skill = GetSelectedSkill();
    for (size_t i = 0; skill && i < kSkillRequirementCount; ++i)
    {
        // Each requirement may lower the step, and the next one takes its kind from the lowered
        // grade. With 5 per step and 22 points above the floor, step 5 would need 25, so the
        // result is grade 0, level 5.
        const RequirementKind kind = skill->Grade(wanted.grade).requirementKinds[i];
        const int perStep = skill->Grade(0).requirementSteps[i];
        wanted = LimitStep(wanted, [&](SkillStep step) {
            if (IsCharacterAttribute(kind))
                return m_currentStats.GetAboveFloor(kind) >= step.Index() * perStep;
            // Does not depend on the step, so too low a character level is refused at once and
            // brings the result down to step 0.
            return kind != RequirementKind::Level || character.profile.level >= perStep;
        });
    }
    return wanted;
}

SkillStep CCharStatus::LimitSkillByMana(SkillStep wanted) const
{
    const SkillProtoType* skill = GetSelectedSkill();
    if (!skill)
        return wanted;

    // Taken from the grade first wanted and kept for all the lower steps tested.
    const int extra = skill->Grade(wanted.grade).extraCost;
    return LimitStep(wanted, [&](SkillStep step) {
        const SkillGradeInfo& grade = skill->Grade(step.grade);
        // With a base cost of 20, 3 per level and an extra of 2, level 1 needs 22 + 5 * 2 = 32
        // mana.
        return character.mana >= grade.baseCost + extra + (grade.costPerLevel + extra) * (step.level + 1);
    });
}

// The first slot found decides, even if a later one holds the same skill with another cooldown.
// The selected slot counts only if it holds this very class skill.
SkillUseState CCharStatus::GetSkillUseState(uint16_t skillId) const
{
    const CSlotItem* slot = GetSelectedItem();
    if (!slot || !slot->IsClassSkill() || slot->GetProtoID() != skillId)
        slot = FindShowing(skillSlots, skillId);
    if (!slot)
        slot = FindShowing(extraSkills, skillId);
    if (!slot)
        slot = FindShowing(GetQuickSlots(), skillId);
    if (!slot)
        return SkillUseState::NotFound;
    return slot->cooldown.IsRunning() ? SkillUseState::CoolingDown : SkillUseState::Ready;
}

void CCharStatus::UseSkill(uint16_t skillId, uint8_t grade)
{
    CStatusHost& host = GetStatusHost();
    if (!host.CanStartSkill())
        return;
    if (const SkillUseState state = GetSkillUseState(skillId); state != SkillUseState::Ready)
        return host.ShowSkillRefusal(state == SkillUseState::NotFound ? kTextSkillNotFound : kTextCoolingDown);
    if (IsEmoteId(skillId) && host.CheckOwnTimedFlag())
        return host.ShowSkillRefusal(kTextNotNow);
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(skillId);
    // The grade is checked before it is used to look up the motion.
    if (!skill || grade >= kSkillGradeCount)
        return;

    if (const std::string_view motion = skill->Grade(grade).motion; motion != kNoSkillMotion)
        host.PlayOwnMotion(motion);
    // The server expects the grade as the level too.
    const SkillStep step = CheckSkillStatRequirement({grade, grade});
    // These values follow the limited step, whose grade can be lower than the one whose motion was
    // just played.
    const SkillGradeInfo& used = skill->Grade(step.grade);
    host.StartSkill({skillId, step, used.lockCode, used.attackValue});
}
