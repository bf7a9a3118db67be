/*
 * Wraps one grade of a skill as an item by building a prototype for it on the spot, which the item
 * then shares ownership of.
 */
#include "client/gamedata/slot/SkillItem.h"

namespace
{
std::shared_ptr<const ItemInfo> MakePrototype(uint16_t skillId, const SkillGradeInfo& grade)
{
    return std::make_shared<ItemInfo>(ItemInfo{.id = skillId,
                                               .name = grade.name,
                                               .iconFile = grade.iconFile,
                                               .iconRect = grade.iconRect,
                                               .description = grade.description});
}
} // namespace

CSkillItem::CSkillItem(const SkillProtoType& skill, SkillStep step)
    : CSkillItem(MakePrototype(skill.Id(), skill.Grade(step.grade)), step)
{
}

// The base is initialised before the members, so CItem reads the prototype before the pointer is
// moved from.
CSkillItem::CSkillItem(std::shared_ptr<const ItemInfo> prototype, SkillStep step)
    : CItem(*prototype), m_prototype(std::move(prototype)), m_grade(step.grade)
{
    SetNumOrDurability(step.level);
}
