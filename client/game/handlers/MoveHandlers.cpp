/*
 * Turns the server's movement replies into creature updates in world units. Both handlers scale
 * the position from metres and pass it to UpdateCreatureMove of the creature manager. The
 * character handler also carries the riders of a siege object along, while the monster handler
 * first creates a monster that is not there yet.
 */
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureAction.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/WorldHandlers.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/net/protocol/MovePackets.h"
#include "common/base/math/Scalar.h"

namespace
{

constexpr uint32_t kDefaultMonsterRate = 20;

// Speeds lose their fraction: 3.7 becomes 3. A known monster with any other action gets 0, whereas
// an unknown one gets the default for every action.
uint32_t MonsterRate(const MonsterProtoType* monster, uint8_t action)
{
    if (monster == nullptr)
        return kDefaultMonsterRate;
    switch (action)
    {
    case 8:
        return static_cast<uint32_t>(monster->walk.speed);
    case 1:
        return static_cast<uint32_t>(monster->run.speed);
    case 24:
        return static_cast<uint32_t>(monster->dash.speed);
    default:
        return 0;
    }
}

} // namespace

bool ParseCharMove(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = ReadCharMove(packet);
    GetNetworkData().lastError = 0;
    if (reply.error != 0)
        return true;
    const CharMoveReply& move = reply.body;
    CVector3 position = move.position * kMetresToWorld;
    // Added after the scaling, so the standing height is in world units, not metres.
    position.y += kStandingHeight;
    CCreatureManager& creatures = GetCreatureMgr();
    TAVCreature* creature = creatures.GetCreature(move.creatureId);
    // A creature that is dead or not present takes no ordinary move. Only a respawn as lower
    // action gets through to it.
    if (creature != nullptr && !creature->motion.dead)
        creatures.UpdateCreatureMove(move.creatureId, move.upperAction, move.lowerAction, move.direction, position, 0,
                                     0, 0);
    else if (move.lowerAction == CreatureAction::Respawn)
        creatures.UpdateCreatureMove(move.creatureId, move.upperAction, CreatureAction::Respawn, move.direction,
                                     position, 0, 0, 0);
    // Fetched anew, so that the code below does not depend on the pointer taken before the update.
    creature = creatures.GetCreature(move.creatureId);
    if (creature == nullptr || GetCreatureTypeFromId(move.creatureId) != CreatureKind::SiegeObject)
        return true;
    // A seat of 0 is empty, and a rider without a creature here is skipped. The others get the
    // siege object's own position, with no offset per seat.
    for (const uint32_t passenger : creature->siege.seats)
        if (passenger != 0)
            if (TAVCreature* rider = creatures.GetCreature(passenger))
                rider->SetPosition(position);
    return true;
}

bool ParseCharMonsterMove(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = ReadCharMonsterMove(packet);
    GetNetworkData().lastError = reply.error;
    if (reply.error != 0)
        return true;
    const CharMonsterMoveReply& move = reply.body;
    // Converts the reply's angle by a quarter turn and a change of sign: 0 becomes -kHalfPi, and
    // -kHalfPi becomes 0.
    const float direction = -(move.direction + kHalfPi);
    const CVector3 position = move.position * kMetresToWorld;
    // The low 16 bits of the creature id select the prototype: 0x00120345 looks up 0x0345. The
    // result may be null.
    const MonsterProtoType* monster = CMonsterMgr::GetInstance().GetMonsterInfo(move.creatureId & 0xFFFF);
    CCreatureManager& creatures = GetCreatureMgr();
    // The first move of a monster also brings it into the world. Without a prototype nothing is
    // created, but the update below still runs, with the default rate.
    if (creatures.GetCreature(move.creatureId) == nullptr && monster != nullptr)
    {
        creatures.AddCreature(move.creatureId, std::string(monster->name.View()),
                              std::string(monster->modelFile.View()), position, direction, monster->underground != 0,
                              monster->nation);
        // Asked for again because the creation may not have produced a creature; scale and hit
        // points are set only if it did.
        if (TAVCreature* creature = creatures.GetCreature(move.creatureId))
        {
            if (GetCreatureTypeFromId(move.creatureId) == CreatureKind::ThirdKind)
                if (CharData* data = creatures.GetCharDataMgr().GetCharData(move.creatureId))
                    data->vitals.maxHitPoints = monster->status.maxHP;
            creature->SetModelScale(monster->scale);
            if (CY3DGeneralChrModel* model = creature->GetModel())
                model->SetScale(monster->scale);
        }
    }
    // The reply has a single action, which serves as both upper and lower action.
    creatures.UpdateCreatureMove(move.creatureId, move.action, move.action, direction, position, move.speed,
                                 move.stepCount, MonsterRate(monster, move.action));
    return true;
}
