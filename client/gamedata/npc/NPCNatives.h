#pragma once

#include "client/gamedata/npc/NPCInfo.h"
#include "client/script/Script.h"

#include <optional>

class CNPCMgr;

/// The functions with which a script defines NPCs. The script holds those of every zone; calls that name an NPC of
/// another zone, or one that is not visible on this server, do nothing. Must outlive the script's run.
class CNPCNatives
{
public:
    CNPCNatives(CNPCMgr& npcs, int32_t zone) : m_npcs(npcs), m_zone(zone) {}

    void Register(const ScriptHandle& script);

private:
    struct PendingDisplay
    {
        CreatureId id;
        NPCDisplay display;
    };

    /// Binds a native whose first argument names the NPC that it works on.
    template <class... Arguments>
    void Bind(const ScriptHandle& script, std::string_view name, void (*native)(CNPCInfo&, Arguments...));

    void SetNPC(int32_t zone, CreatureId id, uint32_t campKey, bool camp, std::string_view model,
                std::string_view name);

    CNPCMgr& m_npcs;
    int32_t m_zone;
    std::optional<PendingDisplay> m_pendingDisplay; ///< For an NPC that is yet to be made.
};
