/*
 * Converts between the list positions in Quality and the stored RenderOption, and supplies
 * defaults and presets for them. From and ApplyTo are counterparts: a record is read into list
 * positions, changed in the dialog and written back. ApplyTo updates the record it is given,
 * because some of its old values are carried over.
 */
#include "optwerk/Quality.h"

#include <algorithm>

namespace
{
struct Preset
{
    UINT width;
    UINT height;
    int depth;
    Quality quality;

    bool operator==(const Preset&) const = default;
};

// Order matters twice: the position plus one is the summary entry, and the inner braces follow the
// members of Quality as declared, from characterShadows to weather.
constexpr Preset kPresets[] = {
    {800, 600, 16, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {1024, 768, 32, {1, 1, 1, 1, 1, 0, 0, 0, 0}},
    {1280, 1024, 32, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
};

/// By entry of the view-range list.
constexpr int kTerrainGridSizes[] = {3, 5, 7};
} // namespace

Quality Quality::DefaultsFor(const Abilities& abilities)
{
    const bool strong = abilities.hardwareClass >= HardwareClass::Medium;
    return {.characterShadows = strong,
            .houseShadows = strong && abilities.largePageFile,
            .viewRange = abilities.hardwareClass == HardwareClass::High ? 2 : strong,
            .textures = abilities.fullTextures,
            .plants = 1,
            .screenEffect = abilities.shaders,
            .waterEffect = abilities.shaders,
            .glow = strong,
            .weather = strong};
}

Quality Quality::From(const RenderOption& option)
{
    return {.characterShadows = option.characterShadows,
            .houseShadows = option.houseLightmaps,
            .viewRange = option.viewRange > 0 ? option.viewRange - 1 : -1,
            .textures = option.textureQuality,
            .plants = option.plants,
            .screenEffect = option.postEffect,
            .waterEffect = option.waterReflections,
            .glow = option.glow,
            .weather = option.screenTransitions};
}

void Quality::ApplyTo(RenderOption& option, bool shaders) const
{
    // Entry 2 stores range 3 and grid size 7. With -1 or an entry past the table, both old values
    // are kept, so an unknown stored range survives saving.
    const bool rangeChosen = viewRange >= 0 && viewRange < std::ssize(kTerrainGridSizes);
    // The new record is complete before it is assigned, so the right-hand side still reads the old
    // values. A member missing from this list would lose its stored value.
    option = {.plants = plants,
              .plantSway = 0,
              .plantGridSize = option.plantGridSize,
              .sectorGrassTextures = 0,
              .farGrass = 0,
              .waterReflections = shaders ? waterEffect : 0,
              .terrainLayers = textures,
              .terrainGridSize = rangeChosen ? kTerrainGridSizes[viewRange] : option.terrainGridSize,
              .houseLightmaps = houseShadows,
              .grassAndTreeSway = 1,
              .characterShaders = 0,
              .characterShadows = characterShadows,
              .shadowsOnHouses = characterShadows,
              .viewRange = rangeChosen ? viewRange + 1 : option.viewRange,
              .textureQuality = textures,
              .postEffect = shaders ? screenEffect : 0,
              .screenTransitions = weather,
              .glow = 0};
}

int DefaultPlantGridSize(HardwareClass hardwareClass)
{
    return hardwareClass >= HardwareClass::Medium ? 13 : 9;
}

int FindPreset(UINT width, UINT height, int depth, const Quality& quality)
{
    // All four parts must match: 800 x 600 at 16 bits with all settings 0 gives 1, but at 32 bits
    // it gives 0.
    const auto found = std::ranges::find(kPresets, Preset{width, height, depth, quality});
    return found == std::end(kPresets) ? 0 : static_cast<int>(found - kPresets) + 1;
}
