#include "tools/standin/QuestTable.h"

#include "common/base/File.h"

namespace standin
{
namespace
{
/// Every language of a game folder has the same quests; their texts are all that differ.
constexpr std::string_view kQuestScriptPath = "Language\\ENG\\Quest.mcf";
} // namespace

CQuestTable::CQuestTable(std::string_view gameFolder)
{
    // The script runner ends the process on a missing script, which a folder without quests is not.
    if (const std::string path = JoinPath(gameFolder, kQuestScriptPath); !gameFolder.empty() && FileExists(path))
        m_quests.Load(path);
}
} // namespace standin
