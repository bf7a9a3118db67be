#pragma once

// The stage of the character select: the ground under its five figures.

#include "client/engine/world/format/WorldGrid.h"

namespace sample
{
/// Raises and lowers the ground of the sector that the five figures stand in, smoothly, so that the ground that the
/// client draws between its samples meets the feet of every figure. Any other sector is left as it is.
void ShapeStageUnderFigures(SectorCell cell, SectorHeights& heights);
} // namespace sample
