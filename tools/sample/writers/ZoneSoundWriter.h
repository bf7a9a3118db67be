#pragma once

#include "client/engine/sound/format/AmbienceFile.h"
#include "client/engine/sound/format/BgmFile.h"

#include <functional>

namespace sample
{
/// A cell's map, with each pixel's value taken from `valueAt` for the world position of its middle.
RegionMap PaintRegionMap(ZoneCell cell, const std::function<uint32_t(float x, float z)>& valueAt);

Bytes WriteAmbienceFile(const std::vector<AmbienceRecord>& records);
Bytes WriteBgmFile(const std::vector<BgmRecord>& records);
} // namespace sample
