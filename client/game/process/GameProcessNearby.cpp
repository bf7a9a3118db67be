// The world near the player: the script NPCs appear around him, and what he left behind is forgotten.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/WorldCell.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/zone/ZoneTable.h"

#include <cmath>

namespace
{
constexpr float kPlacementStep = 500.0f;

bool IsCameraScriptPlaying()
{
    const CCameraScript* script = CSceneLayer::GetCameraScript();
    return script && script->IsPlaying();
}
} // namespace

void CGameProcess::UpdateNearbyWorld()
{
    CCreatureManager& creatures = GetCreatureMgr();
    const uint32_t ownId = GetNetworkData().ownCharacterId;
    TAVCreature* own = creatures.GetCreature(ownId);
    if (!own || !creatures.GetCharDataMgr().GetCharData(ownId))
        return;

    const CVector3 position = own->GetPosition();
    const float dx = position.x - npcAnchor.x;
    const float dz = position.z - npcAnchor.z;
    // Measured from the last placement, not from the last frame: from anchor 1000, 1000 to 1300,
    // 1400 is exactly 500 and places nothing yet. The anchor's y becomes 0 with the first
    // placement, so from then on the ground distance alone counts.
    if (std::sqrt(dx * dx + npcAnchor.y * npcAnchor.y + dz * dz) > kPlacementStep)
    {
        npcAnchor = {position.x, 0, position.z};
        for (const CNPCInfo* npc : FindNpcsToPlace(CNPCMgr::GetInstance().GetNPCs(), position.x, position.z))
            creatures.AddCreature(npc->id, npc->name, npc->modelFile, npc->position * kNpcScriptScale, npc->direction,
                                  false, 0);
    }

    // During a camera script nothing is removed; the placing above has already run.
    if (IsCameraScriptPlaying())
        return;
    const WorldCell ownCell = WorldCell::Of(position.x, position.z);

    CGameData& data = GetGameData();
    // The keys are collected first, because removing an item while walking the list would disturb
    // the walk.
    std::vector<std::pair<uint32_t, uint32_t>> farItems;
    for (const FieldItem& item : data.GetFieldItems())
        if (WorldCell::Of(item.position.x, item.position.z).IsFarFrom(ownCell))
            farItems.emplace_back(item.firstKey, item.secondKey);
    for (const auto& [first, second] : farItems)
        data.RemoveFieldItem(first, second);

    // Players and monsters come and go with the server's news; the script's creatures only with the player's moves.
    std::vector<uint32_t>& ids = m_nearbyIds;
    creatures.GetCreatureIdList(ids);
    // The ids are a list of their own, so deleting creatures on the way does not upset the loop.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
    {
        if (*id == ownId)
            continue;
        const CreatureKind kind = GetCreatureTypeFromId(*id);
        if (kind != CreatureKind::Npc && kind != CreatureKind::ThirdKind)
            continue;
        TAVCreature* creature = creatures.GetCreature(*id);
        // Party members stay, however far away they are.
        if (!creature || data.status.IsInParty(*id))
            continue;
        const CVector3& at = creature->GetPosition();
        const WorldCell cell = WorldCell::Of(at.x, at.z);
        // A creature in the origin cell is kept whatever its distance from the player.
        if (!cell.IsOrigin() && cell.IsFarFrom(ownCell))
            creatures.DeleteCreature(*id, false);
    }
}
