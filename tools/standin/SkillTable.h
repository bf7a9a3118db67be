#pragma once

// The skill table of the game folder, read as the client reads it, so that the game server charges a skill's use
// the mana that the skill window shows.

#include "client/gamedata/tables/RecordTable.h"
#include "client/gamedata/tables/SkillProtoType.h"

#include <string_view>

namespace standin
{
/// Read once and then only looked up, so that any thread may use it.
class CSkillTable
{
public:
    /// Empty without a folder, or when the folder holds no skill table.
    explicit CSkillTable(std::string_view gameFolder);

    /// Null for an unknown skill.
    const SkillProtoType* Find(uint16_t id) const { return m_skills.Find(id); }

private:
    CRecordTable<SkillProtoType> m_skills;
};
} // namespace standin
