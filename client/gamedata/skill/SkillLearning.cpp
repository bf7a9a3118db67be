/*
 * Looks up what the character has learned and judges whether a skill book can be used now.
 * CanUseSkillBook sends a book to the class skill or the ability judge, and both rely on
 * FindLearnedSkill to find the current grade and level. Nothing here changes the character.
 */
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "common/base/math/Scalar.h"

// The count is capped at the size of the array, so a larger one cannot make the span run past its
// end.
std::span<const LearnedSkillRecord> CCharStatus::GetLearnedSkills() const
{
    return std::span(learnedSkills.entries).first(std::min<size_t>(learnedSkills.learnedCount, kLearnedSkillCount));
}

bool CCharStatus::HasLearned(uint32_t skillId, uint32_t minGrade) const
{
    return std::ranges::any_of(GetLearnedSkills(), [=](const LearnedSkillRecord& entry) {
        return entry.skillId == skillId && entry.grade >= minGrade;
    });
}

// A skill with a parent shares the parent's entry. Null means either an unknown skill or one not
// yet learned.
const LearnedSkillRecord* CCharStatus::FindLearnedSkill(uint16_t skillId) const
{
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(skillId);
    if (!skill)
        return nullptr;

    const uint16_t wanted = skill->ParentId() != 0 ? skill->ParentId() : skillId;
    const auto found = std::ranges::find(learnedSkills.entries, wanted, &LearnedSkillRecord::skillId);
    return found != learnedSkills.entries.end() ? &*found : nullptr;
}

bool CCharStatus::MeetsSkillRequirements(uint16_t skillId) const
{
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(skillId);
    const LearnedSkillRecord* entry = FindLearnedSkill(skillId);
    // A known skill that is not yet learned passes without further tests. Past this point `skill`
    // cannot be null, as an entry is found only for a known one.
    if (!entry)
        return skill != nullptr;

    const SkillGradeInfo& grade = skill->Grade(entry->grade);
    // Attribute needs grow with the step: grade 2, level 3 is step 15, so a requirement of 2 per
    // step asks for 30. The character level is compared unmultiplied, with the figure of grade 0.
    const int steps = SkillStep{entry->grade, entry->level}.Index();
    for (size_t i = 0; i < kSkillRequirementCount; ++i)
    {
        const RequirementKind kind = grade.requirementKinds[i];
        const auto needed = static_cast<uint16_t>(steps * grade.requirementSteps[i]);
        if (IsCharacterAttribute(kind) && m_currentStats.GetAboveFloor(kind) < needed)
            return false;
        if (kind == RequirementKind::Level && character.profile.level < skill->Grade(0).requirementSteps[i])
            return false;
    }
    return true;
}

SkillBookVerdict CCharStatus::CanUseSkillBook(const CSlotItem& book) const
{
    const ItemInfo& info = book.GetInfo();
    if (info.type == ItemType::SkillBook && IsClassSkillId(info.skillId))
        return JudgeClassSkillBook(info);
    if (info.type == ItemType::SkillBook && IsAbilityId(info.skillId))
        return JudgeAbilityBook(info);
    return SkillBookVerdict::Unusable;
}

SkillBookVerdict CCharStatus::JudgeClassSkillBook(const ItemInfo& book) const
{
    using enum SkillBookVerdict;
    // The order of the tests decides which reason is reported when several apply.
    if (learnedSkills.skillPoints >= m_finalStatus.skillPoint)
        return Unusable;
    if (book.classMask == 0)
        return ForNoClass;
    if (!IsClassInMask(book.classMask, GetClass()))
        return WrongClass;

    const LearnedSkillRecord* entry = FindLearnedSkill(book.skillId);
    if (!entry)
        return !HasRoomForSkill() ? TooManySkills : book.skillGrade != 0 ? WrongGrade : Usable;
    // A class skill book raises the level within its own grade, so the grades must be equal, and
    // level 6 leaves nothing to gain.
    if (entry->grade != book.skillGrade)
        return WrongGrade;
    if (entry->level >= kLevelsPerGrade)
        return AlreadyLearned;
    return MeetsSkillRequirements(book.skillId) ? Usable : NotYet;
}

SkillBookVerdict CCharStatus::JudgeAbilityBook(const ItemInfo& book) const
{
    using enum SkillBookVerdict;
    const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(book.skillId);
    // An unknown ability is charged one point.
    const int64_t cost = skill ? TruncateToInt(skill->Grade(book.skillGrade).pointCost) : 1;
    if (m_abilityPoints < abilityPointsSpent + cost)
        return NoAbilityPoints;

    const LearnedSkillRecord* entry = FindLearnedSkill(book.skillId);
    if (!entry)
        return !HasRoomForSkill() ? TooManyAbilities : book.skillGrade != 0 ? WrongGrade : Usable;
    // A book must be exactly one grade ahead. With grade 1 learned, a book of grade 2 is usable,
    // grade 1 is already learned and grade 3 has to wait.
    const int nextGrade = entry->grade + 1;
    return nextGrade == book.skillGrade ? Usable : nextGrade > book.skillGrade ? AlreadyLearned : NotYet;
}
