#pragma once

// The map pictures of a zone: one small picture of its ground per sector for the mini map, and the zone's four quarter
// pictures of the landscape for the large map.

#include "client/engine/graphics/format/Image.h"
#include "client/engine/world/format/WorldGrid.h"
#include "tools/sample/Install.h"

#include <functional>

namespace sample
{
/// The ground colours of a sector, null for one that the zone does not hold; row 0 is the sector's low-z edge.
using SectorColours = std::function<const Image*(SectorCell)>;

void WriteMapPictures(CInstall& install, int zoneNumber, const SectorColours& colours);
} // namespace sample
