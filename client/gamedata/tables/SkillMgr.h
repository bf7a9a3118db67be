#pragma once

#include "client/gamedata/tables/RecordTable.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "common/base/SingleInstance.h"

#include <vector>

/// The skill prototypes. A load replaces them and leaves none on failure; records are valid until then.
class CSkillMgr : public CSingleInstance<CSkillMgr>
{
public:
    bool Load(std::string_view path = "./Script/Game/SkillScript.txt") { return m_skills.Load(path, kSkillTableRow); }
    /// The same from a file's unpacked contents.
    void SetSkills(Bytes contents) { m_skills.Assign(std::move(contents)); }

    std::span<const SkillProtoType> GetSkills() const { return m_skills.Records(); }
    /// Null for an unknown skill.
    const SkillProtoType* GetSkillInfo(uint16_t id) const { return m_skills.Find(id); }
    /// The class skills of a class and of its base class, in table order.
    std::vector<uint16_t> GetClassSkills(uint8_t classId) const;

private:
    CRecordTable<SkillProtoType> m_skills;
};
