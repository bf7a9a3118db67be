#pragma once

#include "tools/standin/Connection.h"

namespace standin
{
struct WorldCreature;
struct WorldState;

/// The wolf bites the character: one attack on him, told to the client. The bite that fells him ends his chants, and
/// every wolf forgets him.
void Bite(CConnection& client, WorldState& world, const WorldCreature& wolf);

/// A turn of the fight that the character has not kept up: the first wolf that he has roused and that still stands by
/// him bites him, unless he struck since the last turn. A roused wolf that he has walked away from forgets him.
void BiteFromRousedWolf(CConnection& client, WorldState& world);
} // namespace standin
