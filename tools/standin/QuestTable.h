#pragma once

// The quest script of the game folder, read as the client reads it, so that the game server runs a quest as its
// script says: which triggers each phase holds and how often they must fire, and what the server carries out when
// one is spent (the items handed over and taken away, the awards, the next phase and the end).

#include "client/gamedata/quest/QuestMgr.h"

#include <string_view>

namespace standin
{
/// Read once and then only looked up, so that any thread may use it.
class CQuestTable
{
public:
    /// Empty without a folder, or when the folder holds no quest script.
    explicit CQuestTable(std::string_view gameFolder);

    /// Null for an unknown quest.
    const CQuestData* Find(uint16_t id) const { return m_quests.FindQuest(id); }

private:
    CQuestMgr m_quests;
};
} // namespace standin
