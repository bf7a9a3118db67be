#pragma once

#include "client/gamedata/npc/NPCInfo.h"
#include "common/base/SingleInstance.h"

#include <deque>
#include <unordered_map>

/// The NPCs of the current zone. Each stays where it is until the next Load or Clear.
class CNPCMgr : public CSingleInstance<CNPCMgr>
{
public:
    /// Replaces the list with the script's NPCs of one zone; load the quests first. A damaged script gives false and no
    /// NPCs; a missing one is fatal.
    bool Load(const std::string& path, int32_t zone);
    void Clear();
    /// Null if the identifier is taken.
    CNPCInfo* Add(CreatureId id);

    /// Null if there is none, or if it is not visible on this server. An identifier with its top bit set finds the NPC
    /// of a siege object by the low 28 bits.
    CNPCInfo* FindNPC(CreatureId id);

    // These walk all NPCs in script order, visible or not.
    const std::deque<CNPCInfo>& GetNPCs() const { return m_npcs; }
    CNPCInfo* GetFirstNPC();
    CNPCInfo* GetNextNPC();

private:
    std::deque<CNPCInfo> m_npcs;
    std::unordered_map<CreatureId, CNPCInfo*> m_byId;
    std::unordered_map<CreatureId, CNPCInfo*> m_bySiegeNumber;
    size_t m_cursor = 0;
};
