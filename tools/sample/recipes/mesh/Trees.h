#pragma once

#include "tools/sample/Install.h"

namespace sample
{
/// Tree kind k, as a zone file stores it, is of species k % kTreeSpeciesCount; the kinds of a species differ in size
/// and shape.
enum class TreeSpecies
{
    Oak,
    Fir,
    Birch,
    Poplar,
    Maple,
};

constexpr int kTreeSpeciesCount = 5;
constexpr int kTreeKindCount = 30;

/// Writes the near and far mesh of every tree kind into a zone's folder under "Objects\NatureObject". Their textures
/// are common to all zones.
void WriteZoneTrees(CInstall& install, std::string_view zoneFolder);
} // namespace sample
