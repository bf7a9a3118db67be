#include "client/gamedata/tables/SkillMgr.h"

#include "client/gamedata/tables/ClassTable.h"

namespace
{
/// The high byte of a class's skill is this plus the class.
constexpr uint8_t kClassSkillBase = 0x80;
} // namespace

std::vector<uint16_t> CSkillMgr::GetClassSkills(uint8_t classId) const
{
    std::vector<uint16_t> ids;
    for (const SkillProtoType& skill : GetSkills())
    {
        const auto owner = static_cast<uint8_t>((skill.Id() >> 8) - kClassSkillBase);
        if (skill.IsClassSkill() && (owner == classId || owner == GetClassBaseClass(classId)))
            ids.push_back(skill.Id());
    }
    return ids;
}
