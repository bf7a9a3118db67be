/*
 * Measures one sector of the landscape and derives its heights, trees, colours and grass from
 * that. The constructor does the work in a fixed order: heights, the stage's correction to them,
 * the ground at each texel, the trees with their shadows, and last the colours. Planting reads
 * both heights and texels and writes shadows back into the texels, which the colours and the grass
 * table then use. PaintLayer and MakeGrassTable only read the finished survey.
 */
#include "tools/sample/recipes/world/SectorSurvey.h"

#include "common/base/math/Color.h"
#include "common/base/Random.h"
#include "tools/sample/recipes/mesh/Trees.h"
#include "tools/sample/recipes/world/Stage.h"
#include "tools/sample/writers/Paint.h"

#include <algorithm>

namespace sample
{
namespace
{
constexpr float kLoneTreeShare = 0.035f;
constexpr float kFirLine = 2300;
constexpr float kShadowRadius = 480;
constexpr CVector2 kShadowOffset{150, 130};

bool HasRoomForTree(CVector2 place, const Ground& ground)
{
    return ground.stony < 0.1f && DistanceToPath(place) > 420 && (place - kVillageCenter).Length() > kVillageRadius &&
           (place - kStageCenter).Length() > kStageRadius;
}

TreeSpecies ChooseSpecies(float height, const Ground& ground, CRandom15& random)
{
    using enum TreeSpecies;
    constexpr TreeSpecies kInTheOpen[] = {Oak, Oak, Poplar, Maple, Birch};
    constexpr TreeSpecies kInTheWood[] = {Oak, Oak, Birch, Fir, Fir};
    // The line is blurred by chance: no height below 1840 passes this test, every height above
    // 3220 does, and between them firs mix with the rest.
    if (height > kFirLine * random.Between(0.8f, 1.4f))
        return Fir;
    // Repeated entries act as weights, so two in five are oaks. The index is drawn from the size
    // of the first list, so both must stay equally long.
    return (ground.wooded > 0.4f ? kInTheWood : kInTheOpen)[random.Below(std::size(kInTheOpen))];
}
} // namespace

CSectorSurvey::CSectorSurvey(SectorCell cell, uint32_t side, float treeDensity)
    : m_cell(cell), m_origin{cell.Origin().x, cell.Origin().z}, m_side(side), m_colors(side, side)
{
    // Heights are taken on one grid for the whole zone, so that neighbours agree on their common edge.
    constexpr float kSampleStep = static_cast<float>(kSectorSize) / kCellsPerSide;
    for (int j = 0; j < kSamplesPerSide; ++j)
    {
        for (int i = 0; i < kSamplesPerSide; ++i)
            m_heights.heights[SampleIndex(i, j)] = LandHeight(m_origin + CVector2{i * kSampleStep, j * kSampleStep});
    }
    // Has to precede the planting, which picks species by these heights.
    ShapeStageUnderFigures(cell, m_heights.heights);

    for (uint32_t y = 0; y < side; ++y)
    {
        // Filled row by row from the low-z edge, the order that IndexAt and the pictures rely on.
        // `side` must be at least 2, as TexelSize divides by `side - 1`.
        for (uint32_t x = 0; x < side; ++x)
            m_texels.push_back({GroundAt(m_origin + CVector2{x * TexelSize(), y * TexelSize()})});
    }

    PlantTrees(treeDensity);
    // Waits for the shadows of all trees; a full shadow leaves 64% of the brightness.
    std::ranges::transform(m_texels, m_colors.pixels.begin(),
                           [](const Texel& texel) { return Shade(texel.ground.color, 1 - 0.36f * texel.shadow); });
}

// Rounds to the nearest texel without clamping, so `offset` must lie within the sector. An offset
// of kSectorSize gives the last texel, `side - 1`.
size_t CSectorSurvey::IndexAt(CVector2 offset) const
{
    return std::lround(offset.y / TexelSize()) * m_side + std::lround(offset.x / TexelSize());
}

void CSectorSurvey::PlantTrees(float density)
{
    // The seed depends on the cell alone, so a sector's random sequence does not hinge on which
    // others were surveyed before.
    CRandom15 random(static_cast<uint32_t>(m_cell.x * kZoneSectorsPerSide + m_cell.z) * 7919);
    // Samples on the border are left out, since neighbouring sectors share them.
    for (uint8_t j = 1; j < kCellsPerSide; ++j)
    {
        for (uint8_t i = 1; i < kCellsPerSide; ++i)
        {
            const CVector2 offset{i * kCellSize, j * kCellSize};
            const Ground& ground = m_texels[IndexAt(offset)].ground;
            if (random.Unit() > density * std::max(ground.wooded, kLoneTreeShare) ||
                !HasRoomForTree(m_origin + offset, ground))
                continue;

            const TreeSpecies species = ChooseSpecies(m_heights.heights[SampleIndex(i, j)], ground, random);
            // Kinds count through the species first, so kind modulo kTreeSpeciesCount gives the
            // species back.
            const int kind =
                static_cast<int>(species) + kTreeSpeciesCount * random.Below(kTreeKindCount / kTreeSpeciesCount);
            m_trees.trees.push_back({static_cast<uint8_t>(kind), i, j});
            CastShadow(offset + kShadowOffset, kShadowRadius);
        }
    }
}

void CSectorSurvey::CastShadow(CVector2 center, float radius)
{
    const auto texelAt = [&](float offset) {
        return std::clamp<long>(std::lround(offset / TexelSize()), 0, m_side - 1);
    };
    for (long y = texelAt(center.y - radius); y <= texelAt(center.y + radius); ++y)
    {
        for (long x = texelAt(center.x - radius); x <= texelAt(center.x + radius); ++x)
        {
            const float distance = (CVector2{x * TexelSize(), y * TexelSize()} - center).Length() / radius;
            float& shadow = m_texels[y * m_side + x].shadow;
            // Full up to about 0.55 of the radius, then falling to 0 at the rim: 0.75 gives 0.55.
            // Taking the maximum keeps overlapping shadows from adding up, and discards the
            // negative values in the corners of the square.
            shadow = std::max(shadow, std::min(2.2f * (1 - distance), 1.0f));
        }
    }
}

Image CSectorSurvey::PaintLayer(float Ground::*share) const
{
    Image layer = m_colors;
    // Texels and pixels share one order. The share must lie from 0 to 1 to fit the alpha byte; 0.5
    // becomes 127.
    for (size_t k = 0; k < m_texels.size(); ++k)
        layer.pixels[k] = WithAlpha(layer.pixels[k], static_cast<uint32_t>(m_texels[k].ground.*share * 255));
    return layer;
}

GrassTable CSectorSurvey::MakeGrassTable() const
{
    GrassTable table;
    for (int z = 0; z < GrassTable::kSide; ++z)
    {
        for (int x = 0; x < GrassTable::kSide; ++x)
        {
            const CVector2 offset = CVector2{x + 0.5f, z + 0.5f} * GrassTable::kSquareSize;
            const Texel& texel = m_texels[IndexAt(offset)];

            // Tall grass comes in drifts, and in only a few of them where the villagers keep it short.
            const bool isInVillage = (m_origin + offset - kVillageCenter).Length() < kVillageRadius;
            const bool isDrift = TilingNoise(offset / kSectorSize, 44, 7, 1) > (isInVillage ? 0.72f : 0.42f);
            const bool grows = isDrift && texel.ground.trodden == 0 && texel.ground.stony < 0.2f;
            // Shade is marked whether or not plants grow there.
            table.squares[z * GrassTable::kSide + x] =
                (grows ? GrassTable::kPlants : 0) | (texel.shadow > 0.5f ? GrassTable::kShaded : 0);
        }
    }
    return table;
}
} // namespace sample
