/*
 * Owns the quest definitions and finds them by id, through an index of pointers into the deque.
 */
#include "client/gamedata/quest/QuestMgr.h"

#include "client/gamedata/DataScript.h"
#include "client/gamedata/quest/QuestNatives.h"

bool CQuestMgr::Load(const std::string& path)
{
    Clear();
    CQuestNatives natives(*this);
    return RunDataScript(path, [&](const ScriptHandle& script) { natives.Register(script); });
}

void CQuestMgr::Clear()
{
    m_byId.clear();
    m_quests.clear();
}

CQuestData& CQuestMgr::Add(CQuestData quest)
{
    CQuestData& added = m_quests.emplace_back(std::move(quest));
    // Growing a deque at its end leaves the elements in place, so these pointers hold. A repeated
    // id keeps its first quest here, though the later one stays in the list.
    m_byId.emplace(added.id, &added);
    return added;
}

const CQuestData* CQuestMgr::FindQuest(uint32_t id) const
{
    const auto found = m_byId.find(id);
    return found != m_byId.end() ? found->second : nullptr;
}
