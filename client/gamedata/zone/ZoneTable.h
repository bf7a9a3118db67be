#pragma once

#include "client/gamedata/npc/NPCInfo.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// What a zone adds to its map when the character enters it.
enum class ZoneExtra
{
    None,
    MineralVeins,
    /// The battle-ground sounds: stop the waiting room's, loop the death match.
    DeathMatch,
    /// Stop the three match sounds, loop the waiting room.
    WaitingRoom,
    /// Stop the waiting room's, loop the conquest.
    Conquest,
    /// The castle zone's background music.
    CastleMusic,
};

/// The map that a zone number loads, and the corners of its playing field in world units (x, z).
struct ZoneEntry
{
    int mapZone = 0; ///< The number in the map's file name, "Zone%d.y3s".
    float lowerX = 0;
    float lowerZ = 0;
    float upperX = 0;
    float upperZ = 0;
    int mode = 0;
    ZoneExtra extra = ZoneExtra::None;

    bool operator==(const ZoneEntry&) const = default;
};

/// The zone of the guild wars, the siege flags and the mineral veins.
inline constexpr int kWarZone = 8;

/// The castle zones of the battle servers, which share one map.
constexpr bool IsBattleGroundZone(int zone)
{
    return zone >= 16 && zone <= 18;
}

/// Nothing for a zone number that the client cannot enter.
std::optional<ZoneEntry> FindZoneEntry(int zone);

/// The hour at which the day of a zone starts when the character arrives.
int ZoneStartHour(int zone);

/// The number of the text that names a zone; nothing for a zone that has no name.
std::optional<int> ZoneNameTextNumber(uint8_t zone);

/// World units per metre of the NPC script.
inline constexpr float kNpcScriptScale = 100.0f;
/// How far from the character the script's NPCs are placed, in x and in z.
inline constexpr float kNpcPlacementRange = 5000.0f;

/// The script NPCs that stand within the placement square around (x, z), bounds included, in script order. An NPC
/// whose model is "None" has no body to place.
template <class Npcs>
std::vector<const CNPCInfo*> FindNpcsToPlace(const Npcs& npcs, float x, float z)
{
    std::vector<const CNPCInfo*> found;
    for (const CNPCInfo& npc : npcs)
    {
        const float nx = npc.position.x * kNpcScriptScale;
        const float nz = npc.position.z * kNpcScriptScale;
        if (nx < x - kNpcPlacementRange || nx > x + kNpcPlacementRange || nz < z - kNpcPlacementRange ||
            nz > z + kNpcPlacementRange)
            continue;
        if (npc.modelFile == "None")
            continue;
        found.push_back(&npc);
    }
    return found;
}
