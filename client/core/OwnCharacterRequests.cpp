/*
 * Turns the control code's wishes for the own character into game-link requests, scaling world
 * positions to metres for moves and attacks. A move is compared with the cached last one in the
 * network data before it goes out, an attack has its record adjusted first, and a respawn takes
 * one of three courses by the zone. Pick-up and skill-effect change are handed on to the request
 * wrappers, whose item-skill toggle in turn sends its attacks through here.
 */
#include "client/core/OwnCharacterRequests.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/PickRules.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gamedata/tables/SkillProtoType.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/MovePackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/respawn/RespawnQueueDlg.h"
#include "common/base/Clock.h"

#include <algorithm>

namespace
{

constexpr uint32_t kRepeatInterval = 1000;

/// Server kinds whose respawn is a wait in a queue.
constexpr uint8_t kQueueServerKinds[] = {3, 6};
/// Server kinds that respawn on the battle ground.
constexpr uint8_t kBattleServerKinds[] = {10, 13};

bool InList(auto value, const auto& list)
{
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetControlledCreature();
}

} // namespace

bool HasOwnCreature()
{
    return OwnCreature() != nullptr;
}

int32_t SendOwnMove(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3& position)
{
    if (!HasOwnCreature())
        return 0;
    // The cache compares packed values, so a change too small to alter the packed form counts as
    // no move.
    const PackedPosition packed = PackCharPosition(position.x * kWorldToMetres, position.y * kWorldToMetres,
                                                   position.z * kWorldToMetres, direction, 0.0f);
    CNetworkData& network = GetNetworkData();
    OwnMoveCache& last = network.lastMove;
    const uint32_t now = TickCount();
    // Unsigned subtraction keeps the age right when the tick counter wraps: a last time of
    // 0xFFFFFF00 and a present one of 0x100 give 512, so the repeat is still held back. An age of
    // exactly 1000 is held back too. The answer 1 therefore doesn't mean that a packet went out.
    if (last.valid && last.position == packed && last.upperAction == upperAction && last.lowerAction == lowerAction &&
        now - last.time <= kRepeatInterval)
        return 1;
    SendCharMove(GameLink(), network.ownCharacterId, packed, upperAction, lowerAction);
    last = {.position = packed, .time = now, .upperAction = upperAction, .lowerAction = lowerAction, .valid = true};
    return 1;
}

bool SendOwnAttack(const OwnAttack& attack)
{
    CharAttackRequest request{
        .position = attack.attackerPosition * kWorldToMetres,
        .direction = attack.direction,
        .attackerId = GetNetworkData().ownCharacterId,
        .attack = attack.attack,
        .targets = attack.targets,
    };
    AttackRecord& record = request.attack;
    // The flag byte keeps three bits of each; the rule below reads what goes out.
    record.level &= 7;
    // Masking must come before the charge rule: a grade of 8 becomes 0 here and is then treated as
    // grade 0.
    record.grade &= 7;
    record.targetPoint = attack.attack.targetPoint * kWorldToMetres;
    if (record.IsSkill() && record.grade == 0 && record.chargeLevel == 0)
    {
        const CSlotItem* selected = GetGameData().status.GetSelectedItem();
        // With nothing selected the skill counts as no toggle, so its charge level is raised.
        const bool toggleSkill = selected != nullptr && selected->GetSkillType() == SkillType::Toggle;
        if (!toggleSkill)
            record.chargeLevel = 1;
    }
    return SendCharAttack(GameLink(), request);
}

bool RequestRespawn(CreatureId id)
{
    CNetworkData& network = GetNetworkData();
    const uint8_t kind = static_cast<uint8_t>(network.zone.zone);
    if (InList(kind, kQueueServerKinds))
    {
        const CGameScene* scene = GetGameScene();
        const CLargeMapDlg* map = scene ? scene->GetLargeMapDlg() : nullptr;
        // A missing scene or window counts as neither choosing a point nor queueing, and so
        // doesn't hold back the cancel.
        const bool choosing = map && map->IsPointSelectActive() != 0;
        const CRespawnQueueDlg* queue = scene ? scene->GetRespawnQueueDlg() : nullptr;
        const bool queueRunning = queue && queue->IsRunning() != 0;
        if (GetSocialRequestState().respawnQueue == 0 && !choosing && !queueRunning)
            SendCharRespawnWaitCancel(GameLink(), network.ownCharacterId);
        // False even when the cancel went out, because no respawn was requested.
        return false;
    }
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Respawn);
    // Connection status and action state are both set before the request leaves, so they already
    // hold when its answer is handled.
    network.actionState = CNetworkData::kActionRespawn;
    const RespawnKind respawn = InList(kind, kBattleServerKinds) ? RespawnKind::BattleGround : RespawnKind::Ordinary;
    return SendCharRespawn(GameLink(), id, respawn, CVector3{}, 0);
}

int32_t SendSkillEffectChange(int32_t value)
{
    // The attack order on the picked creature.
    return SendSkillEffectInfo(0, static_cast<uint32_t>(value));
}

bool PickUpFieldItem(int32_t instanceId)
{
    const FieldItem* item = GetGameData().FindFieldItemByObject(instanceId);
    TAVCreature* own = OwnCreature();
    if (item == nullptr || own == nullptr)
        return false;
    const CVector3& position = own->GetPosition();
    const float dx = item->position.x - position.x;
    const float dz = item->position.z - position.z;
    // Height plays no part: an item far above or below is in reach when its x and z are close
    // enough.
    if (!IsFieldItemInReach(dx, dz))
        return false;
    // The item is named to the server by its two key halves, not by the instance identifier. The
    // result tells that the item was in reach, not that the send succeeded.
    RequestPickUp(item->firstKey, item->secondKey, 0);
    return true;
}
