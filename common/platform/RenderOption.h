#pragma once

#include <cstdint>

class CRegistryKey;

/// The world's quality settings, which the options program stores as the binary registry value "RenderOption".
/// The members are the stored 32-bit words in order. Unless stated otherwise each is a switch, on when not 0.
struct RenderOption
{
    int32_t plants = 1;
    int32_t plantSway = 0;
    int32_t plantGridSize = 9; ///< Always positive.
    int32_t sectorGrassTextures = 0;
    int32_t farGrass = 0; ///< Also a switch of the hourly weather update.
    int32_t reservedA[2] = {};
    int32_t waterReflections = 0;
    int32_t terrainLayers = 1;   ///< When off, a zone's layer records keep only their first layer.
    int32_t terrainGridSize = 7; ///< Sectors per side: always 3, 5 or 7.
    int32_t houseLightmaps = 1;
    int32_t grassAndTreeSway = 1;
    int32_t characterShaders = 0;
    int32_t reservedB[3] = {};
    int32_t characterShadows = 1;
    int32_t shadowsOnHouses = 1;   ///< Houses also receive the characters' shadows and night glow.
    int32_t viewRange = 4;         ///< Case 0 to 3; any other value keeps the built-in distances.
    int32_t textureQuality = 1;    ///< See UsesFullTextures.
    int32_t postEffect = 0;        ///< See UsesPostEffect.
    int32_t screenTransitions = 0; ///< Effect scripts may tint the screen; the options program calls it "weather".
    int32_t glow = 0;              ///< Stored, but not read by the game.

    /// False selects the "LowTexture" folders and the small glow target.
    bool UsesFullTextures() const { return textureQuality == 1; }
    bool UsesPostEffect() const { return postEffect > 0; }

    /// Lowers the nine options that a weak machine cannot afford. True when that changed anything.
    bool ApplyWeakProfile();

    bool operator==(const RenderOption&) const = default;
};

/// The options in force for this process.
inline RenderOption& GetRenderOption()
{
    static RenderOption options;
    return options;
}

/// Replaces the options in force by the stored ones. A short value is padded with zeros, and grid sizes that the world
/// cannot use keep their initial values. False, with nothing changed, when the value is missing or too long.
bool ReadRenderOption(const CRegistryKey& key);

bool WriteRenderOption(const CRegistryKey& key);
