/*
 * Packs the character's id, hit points and mana, in that order, into one CharHPRegen packet.
 */
#include "tools/standin/OwnVitals.h"

#include "common/base/ByteWriter.h"

namespace standin
{
void SendOwnVitals(CConnection& client, const WorldState& world)
{
    CByteWriter out;
    out.U32(world.characterId).U16(world.ownHitPoints).U16(world.ownMana);
    client.Send({.command = Command::CharHPRegen, .body = out.Take()});
}
} // namespace standin
