#pragma once

#include "client/gamedata/quest/QuestData.h"
#include "common/base/SingleInstance.h"

#include <deque>
#include <unordered_map>

/// Every quest of the game. A definition stays where it is until the next Load or Clear.
class CQuestMgr : public CSingleInstance<CQuestMgr>
{
public:
    /// Replaces the quests with those of a script. A damaged script gives false and no quests; a missing one is fatal.
    bool Load(const std::string& path);
    void Clear();
    CQuestData& Add(CQuestData quest);

    /// The first quest with this identifier, or null.
    const CQuestData* FindQuest(uint32_t id) const;
    /// In script order.
    const std::deque<CQuestData>& GetQuests() const { return m_quests; }

private:
    std::deque<CQuestData> m_quests;
    std::unordered_map<uint32_t, const CQuestData*> m_byId;
};
