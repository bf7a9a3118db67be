/*
 * Plays the wolves' side of a fight on the shared WorldState. A turn picks at most one roused wolf
 * near the character and passes it to Bite, which lowers his hit points and sends the attack with
 * what remains. At zero the fight ends for all wolves.
 */
#include "tools/standin/WolfBite.h"

#include "common/base/ByteWriter.h"
#include "tools/standin/Chants.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
constexpr uint16_t kBiteDamage = 35;
constexpr size_t kAttackRecordSize = 16;
constexpr uint8_t kNormal = 0;

bool StandsBy(const WorldState& world, const WorldCreature& wolf)
{
    // Height is ignored, and the border is outside: 3 m by 4 m gives 25, which is not below 25.
    const float dx = world.own.x - wolf.position.x;
    const float dz = world.own.z - wolf.position.z;
    return dx * dx + dz * dz < WorldState::kWolfEngageReach * WorldState::kWolfEngageReach;
}
} // namespace

void Bite(CConnection& client, WorldState& world, const WorldCreature& wolf)
{
    // Stops at 0, as 20 - 35 would wrap around in the unsigned field.
    world.ownHitPoints = world.ownHitPoints > kBiteDamage ? world.ownHitPoints - kBiteDamage : 0;
    CByteWriter out;
    out.F32(wolf.position.x).F32(wolf.position.y).F32(wolf.position.z).F32(wolf.heading);
    out.U32(wolf.id).U32(world.characterId);
    out.Zeros(kAttackRecordSize);
    out.U16(world.ownHitPoints).U16(world.ownMana).U16(0).U8(kNormal);
    client.Send({.command = Command::CharAttacked, .body = out.Take()});
    if (world.ownHitPoints != 0)
        return;
    EndChants(client);
    for (WorldCreature& each : world.wolves)
        each.roused = false;
}

void BiteFromRousedWolf(CConnection& client, WorldState& world)
{
    // Taken and cleared before the loop, whose early return would otherwise leave the flag set for
    // the next turn.
    const bool struck = world.struckThisTurn;
    world.struckThisTurn = false;
    for (WorldCreature& wolf : world.wolves)
    {
        wolf.roused = wolf.roused && wolf.hitPoints > 0 && StandsBy(world, wolf);
        if (wolf.roused && !struck && world.ownHitPoints > 0)
        {
            Bite(client, world, wolf);
            return;
        }
    }
}
} // namespace standin
