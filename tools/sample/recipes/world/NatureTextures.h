#pragma once

#include "tools/sample/Install.h"

#include <span>

namespace sample
{
// Detail textures, in a zone's wide-texture folder. Each averages mid-grey, so distant ground matches near ground when
// the weather's terrain factor is mid-grey too.
constexpr const char* kGrassDetail = "detail.dds";
constexpr const char* kEarthDetail = "DetailEarth.dds";
constexpr const char* kStoneDetail = "DetailStones.dds";

/// Writes the ground details, the plants and the water frames into the texture folders of each zone.
void WriteNatureTextures(CInstall& install, std::span<const std::string> zoneNames);
} // namespace sample
