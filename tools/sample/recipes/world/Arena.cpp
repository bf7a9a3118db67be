#include "tools/sample/recipes/world/Arena.h"

#include "tools/sample/writers/Paint.h"

#include <algorithm>

namespace sample
{
namespace
{
/// Where the battle grounds put the two sides down; the floor lies at their height.
constexpr float kFloorHeight = 3300;
constexpr float kFloorWest = 107000;
constexpr float kFloorEast = 114100;
constexpr float kFloorSouth = 93200;
constexpr float kFloorNorth = 127500;
/// The banks climb from the floor's edge to the hills over this distance.
constexpr float kBankWidth = 5000;

constexpr uint32_t kTrodden = 0xFF9A8462;
constexpr float kTroddenShare = 0.85f;

/// 1 on the floor, falling smoothly to 0 at the top of its banks.
float FloorShare(CVector2 place)
{
    const float outside =
        std::max({kFloorWest - place.x, place.x - kFloorEast, kFloorSouth - place.y, place.y - kFloorNorth, 0.0f});
    const float share = std::clamp(1 - outside / kBankWidth, 0.0f, 1.0f);
    return share * share * (3 - 2 * share);
}

/// The place of a grid point of the sector, the grid's points `step` apart.
CVector2 PlaceOf(SectorCell cell, float step, uint32_t i, uint32_t j)
{
    return {cell.Origin().x + static_cast<float>(i) * step, cell.Origin().z + static_cast<float>(j) * step};
}
} // namespace

CMapHeightRecord WithArenaFloor(const CMapHeightRecord& heights, SectorCell cell)
{
    // As the survey takes them.
    constexpr float kSampleStep = static_cast<float>(kSectorSize) / kCellsPerSide;
    CMapHeightRecord cut = heights;
    for (int j = 0; j < kSamplesPerSide; ++j)
    {
        for (int i = 0; i < kSamplesPerSide; ++i)
        {
            float& height = cut.heights[SampleIndex(i, j)];
            const CVector2 place = PlaceOf(cell, kSampleStep, static_cast<uint32_t>(i), static_cast<uint32_t>(j));
            height += (kFloorHeight - height) * FloorShare(place);
        }
    }
    return cut;
}

CMapTreeRecord WithoutArenaTrees(const CMapTreeRecord& trees, SectorCell cell)
{
    CMapTreeRecord kept = trees;
    std::erase_if(kept.trees,
                  [&](const MapTree& tree) { return FloorShare(PlaceOf(cell, kCellSize, tree.i, tree.j)) > 0; });
    return kept;
}

Image WithArenaGround(const Image& colors, SectorCell cell)
{
    // Texels on the border lie exactly on it, as the survey paints them.
    Image ground = colors;
    const float texelSize = static_cast<float>(kSectorSize) / static_cast<float>(ground.width - 1);
    for (uint32_t y = 0; y < ground.height; ++y)
    {
        for (uint32_t x = 0; x < ground.width; ++x)
        {
            uint32_t& pixel = ground.At(x, y);
            pixel = MixColors(pixel, kTrodden, kTroddenShare * FloorShare(PlaceOf(cell, texelSize, x, y)));
        }
    }
    return ground;
}
} // namespace sample
