#pragma once

// Where a position in map units (world units / 100) lies on a zone's 512 x 512 map picture. Each zone has its own
// placement, and some marks use a variant of it; a zone without a placement gets no position, and nothing is drawn
// there.

#include <optional>

namespace ZoneMap
{
constexpr int kPictureSide = 512;

struct MapPoint
{
    int u = 0;
    int v = 0;
    bool operator==(const MapPoint&) const = default;
};

/// The marks that place themselves by a variant of the zone's placement.
enum class Mark
{
    Base,
    /// The player arrow: the base, with zone 12 placed like zone 8.
    Player,
    RespawnButton,
    QuestTarget,
    PartyMember,
    CastleIcon,
    CastleName,
};

/// Empty when the zone has no placement for that mark.
std::optional<MapPoint> Place(int zone, Mark mark, double x, double z);
} // namespace ZoneMap
