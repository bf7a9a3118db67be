#pragma once

// What a creature identifier tells by itself, or with the monster table: the creature's kind and a monster's box on
// the ground. `GetCreatureTypeFromId` (`client/game/creature/CreatureKind.h`) is defined here too.

#include "client/game/creature/CreatureKind.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/math/Vector3.h"

/// The kind without a table look-up, testing the bits in another order than `GetCreatureTypeFromId`: bits 30 and 28
/// together give an NPC here and a siege object there.
CreatureKind GetCreatureKindFromIdBits(CreatureId id);
/// The corners of a monster's box on the ground, y 0; a default box without a prototype.
CVector3 GetMonsterBoundsMin(CVector3* out, CreatureId id);
CVector3 GetMonsterBoundsMax(CVector3* out, CreatureId id);
