#include "tools/standin/SkillTable.h"

#include "common/base/File.h"

namespace standin
{
namespace
{
/// Every language of a game folder has the same skill table; its names are all that differ.
constexpr std::string_view kSkillTablePath = "Language\\ENG\\SkillScript.gsf";
} // namespace

CSkillTable::CSkillTable(std::string_view gameFolder)
{
    if (!gameFolder.empty())
        m_skills.Load(JoinPath(gameFolder, kSkillTablePath), kSkillTableRow);
}
} // namespace standin
