#pragma once

#include <cstdint>

/// Makes the own character's arrival in a zone: the client version, the zone's NPCs, map, bounds, time of day and
/// sounds, the mini map and the creatures around the player. Runs for every entry into the world, warp, battle-ground
/// move and respawn into another zone, with the network data's current zone. 1 when the zone was entered; 0 for a
/// zone number without a map, whose previous zone stays loaded, or when the own creature is missing afterwards.
int LoadGameScripts(int32_t zone);
