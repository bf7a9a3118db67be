#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/world/format/ZoneRecords.h"

/// The trees of one sector: at most one on each height sample, drawn with the zone's mesh of its kind when near and
/// with a simpler mesh when far.
class CTreeField
{
public:
    /// The zone has meshes for this many kinds.
    static constexpr int kKindCount = 30;

    enum class Mark : uint8_t
    {
        Hidden,
        Near,
        Far,
    };

    struct Tree
    {
        CVector3 position; ///< On the ground, in world space.
        uint8_t kind = 0;  ///< Below `kKindCount`.
        Mark mark = Mark::Hidden;
    };

    CTreeField() { SetEmpty(); }

    /// Trees off the grid, and those of a kind that has no mesh, are left out. All are hidden until `UpdateMarks`.
    void SetFromRecord(const CMapTreeRecord& record, const CVector3& origin, const SectorHeights& heights);
    void SetEmpty();

    /// The tree on that height sample. Null when there is none or the sample is off the grid.
    const Tree* FindTree(int i, int j) const;

    /// Sorts the trees into near, far and hidden. The marks stay as they are while the camera is far off the sector.
    void UpdateMarks(const CVector3& camera, float nearRange);

    void AdvanceSway(float angle);

    /// Draw back to front, within the states of the tree pass. A reflection leaves out what the fog hides.
    void Render(IDirect3DDevice8* device);
    void RenderReflection(IDirect3DDevice8* device);

private:
    struct Visible
    {
        const Tree* tree;
        float depth;
    };

    static constexpr uint16_t kNoTree = 0xFFFF;

    void Collect(IDirect3DDevice8* device, float range);
    void Draw(IDirect3DDevice8* device) const;

    CVector3 m_origin;
    std::vector<Tree> m_trees;
    std::array<uint16_t, kSampleCount> m_treeOfSample;
    std::vector<Visible> m_visible; ///< Working space of a draw.
    float m_swayAngle = 0;
};
