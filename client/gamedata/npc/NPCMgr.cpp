/*
 * Owns the current zone's NPCs and finds them by identifier or siege number. Load empties the list
 * and runs the script, whose natives call Add to create an NPC and FindNPC to fill it in. Both
 * indexes point into the deque, which keeps its elements in place as it grows at the end.
 */
#include "client/gamedata/npc/NPCMgr.h"

#include "client/gamedata/DataScript.h"
#include "client/gamedata/npc/NPCNatives.h"
#include "client/net/protocol/WireTypes.h"

namespace
{
/// An identifier with the monster bit asks for a siege NPC by its number.
constexpr CreatureId kByNumberBit = kMonsterIdBit;
// Both bits must be set for an NPC to enter the siege index.
constexpr CreatureId kSiegeNPCBits = kNpcIdBit | kSiegeObjectIdBit;
constexpr CreatureId kNumberMask = 0x0FFFFFFF;
} // namespace

bool CNPCMgr::Load(const std::string& path, int32_t zone)
{
    Clear();
    CNPCNatives natives(*this, zone);
    return RunDataScript(path, [&](const ScriptHandle& script) { natives.Register(script); });
}

void CNPCMgr::Clear()
{
    m_byId.clear();
    m_bySiegeNumber.clear();
    m_npcs.clear();
    m_cursor = 0;
}

CNPCInfo* CNPCMgr::Add(CreatureId id)
{
    if (m_byId.contains(id))
        return nullptr;

    CNPCInfo& npc = m_npcs.emplace_back();
    npc.id = id;
    m_byId[id] = &npc;
    // Siege NPCs are in both indexes. A second one with the same low 28 bits takes over the
    // number, while the first stays reachable by its full identifier.
    if ((id & kSiegeNPCBits) == kSiegeNPCBits)
        m_bySiegeNumber[id & kNumberMask] = &npc;
    return &npc;
}

CNPCInfo* CNPCMgr::FindNPC(CreatureId id)
{
    const bool byNumber = (id & kByNumberBit) != 0;
    const auto& index = byNumber ? m_bySiegeNumber : m_byId;
    const auto found = index.find(byNumber ? id & kNumberMask : id);
    // Visibility is judged at each lookup, so an NPC can be in the list and still not be found.
    return found != index.end() && found->second->IsVisibleOn(GetServerProfile()) ? found->second : nullptr;
}

CNPCInfo* CNPCMgr::GetFirstNPC()
{
    m_cursor = 0;
    return GetNextNPC();
}

CNPCInfo* CNPCMgr::GetNextNPC()
{
    // There is one cursor for all callers, so a walk started inside another one disturbs it.
    return m_cursor < m_npcs.size() ? &m_npcs[m_cursor++] : nullptr;
}
