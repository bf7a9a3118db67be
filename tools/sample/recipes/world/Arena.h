#pragma once

// The battle zone's arena: a level floor that runs from one side's starting point to the other's, cut into the hills
// south-west of the village at the height where the battle grounds put their players down.

#include "client/engine/graphics/format/Image.h"
#include "client/engine/world/format/ZoneRecords.h"

namespace sample
{
/// The sector's heights with the floor and its banks cut in.
CMapHeightRecord WithArenaFloor(const CMapHeightRecord& heights, SectorCell cell);
/// Nothing grows on the floor.
CMapTreeRecord WithoutArenaTrees(const CMapTreeRecord& trees, SectorCell cell);
/// The sector's ground colours, the floor trodden to bare earth.
Image WithArenaGround(const Image& colors, SectorCell cell);
} // namespace sample
