#pragma once

#include "client/gamedata/item/Item.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/tables/SkillProtoType.h"

/// Stands for a skill where an item is expected. Its prototype has the skill's identifier and the name, icon and
/// description of one grade; its count is the level.
class CSkillItem final : public CItem
{
public:
    CSkillItem(const SkillProtoType& skill, SkillStep step);

    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CSkillItem>(*this); }

    uint8_t GetGrade() const { return m_grade; }

private:
    CSkillItem(std::shared_ptr<const ItemInfo> prototype, SkillStep step);

    std::shared_ptr<const ItemInfo> m_prototype;
    uint8_t m_grade;
};
