#pragma once

#include "client/engine/graphics/format/Image.h"
#include "client/engine/world/format/GrassTable.h"
#include "client/engine/world/format/ZoneRecords.h"
#include "tools/sample/recipes/world/Land.h"

namespace sample
{
/// One sector of the sample landscape, measured on a grid and turned into what the game stores of it.
class CSectorSurvey
{
public:
    /// `side` is that of its pictures, in texels. `treeDensity` is the share of height samples that bear a tree in the
    /// thick of a wood.
    CSectorSurvey(SectorCell cell, uint32_t side, float treeDensity);

    const CMapHeightRecord& GetHeights() const { return m_heights; }
    const CMapTreeRecord& GetTrees() const { return m_trees; }

    /// The ground's colours, with the shadows of the trees.
    const Image& GetColors() const { return m_colors; }
    /// The same, showing only where the ground has that share.
    Image PaintLayer(float Ground::*share) const;

    GrassTable MakeGrassTable() const;

private:
    struct Texel
    {
        Ground ground;
        float shadow = 0;
    };

    void PlantTrees(float density);
    void CastShadow(CVector2 center, float radius);

    /// Texels on the border lie exactly on it, so that the colours of neighbouring sectors meet.
    float TexelSize() const { return static_cast<float>(kSectorSize) / (m_side - 1); }
    size_t IndexAt(CVector2 offset) const;

    SectorCell m_cell;
    CVector2 m_origin;
    uint32_t m_side;
    std::vector<Texel> m_texels;
    CMapHeightRecord m_heights;
    CMapTreeRecord m_trees;
    Image m_colors;
};
} // namespace sample
