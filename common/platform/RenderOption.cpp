/*
 * Loads, stores and lowers the process's shared render options, whose memory image of 23 words is
 * the registry value. Reading writes straight over the options in force and then repairs the grid
 * sizes.
 */
#include "common/platform/RenderOption.h"

#include "common/platform/Registry.h"

namespace
{
constexpr char kValueName[] = "RenderOption";
static_assert(sizeof(RenderOption) == 92);
} // namespace

bool RenderOption::ApplyWeakProfile()
{
    const RenderOption before = *this;
    plants = 0;
    waterReflections = 0;
    houseLightmaps = 0;
    characterShadows = 0;
    viewRange = 1;
    textureQuality = 0;
    postEffect = 0;
    screenTransitions = 0;
    glow = 0;
    // A second call in a row finds the values already lowered and returns false.
    return *this != before;
}

bool ReadRenderOption(const CRegistryKey& key)
{
    RenderOption& options = GetRenderOption();
    if (!key.ReadRecord(kValueName, std::as_writable_bytes(std::span(&options, 1))))
        return false;

    constexpr RenderOption kInitial;
    // A stored value of 36 bytes ends just before terrainGridSize, which is then padded to 0 and
    // set back to 7 here.
    if (options.terrainGridSize != 3 && options.terrainGridSize != 5 && options.terrainGridSize != 7)
        options.terrainGridSize = kInitial.terrainGridSize;
    if (options.plantGridSize <= 0)
        options.plantGridSize = kInitial.plantGridSize;
    return true;
}

bool WriteRenderOption(const CRegistryKey& key)
{
    return key.WriteBytes(kValueName, std::as_bytes(std::span(&GetRenderOption(), 1)));
}
