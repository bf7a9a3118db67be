#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/device/StateScope.h"
#include "client/engine/world/format/ZoneRecords.h"

#include <limits>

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

    /// The states that the trees of every field draw within, set once for all of them after the states of the tree
    /// pass; the world transform and the vertex blending that it found go back as it ends.
    class CPass
    {
    public:
        explicit CPass(IDirect3DDevice8* device);
        ~CPass();
        CPass(const CPass&) = delete;
        CPass& operator=(const CPass&) = delete;

    private:
        friend class CTreeField;

        /// Sets the alpha reference unless it holds that value already.
        void SetAlphaReference(DWORD value);

        IDirect3DDevice8* m_device;
        CStateScope m_states;
        bool m_sways;
        DWORD m_alphaReference = 0;
        bool m_alphaReferenceSet = false;
    };

    /// Takes the trees in view within `range` of the camera, back to front by `view`, the camera's view transform.
    void Collect(const CMatrix& view, float range = std::numeric_limits<float>::infinity());
    bool HasVisible() const { return !m_visible.empty(); }
    /// What a reflection collects: it leaves out what the fog hides.
    static float ReflectionRange();
    /// Draws what `Collect` took.
    void Draw(CPass& pass) const;

private:
    struct Visible
    {
        const Tree* tree;
        float depth;
    };

    static constexpr uint16_t kNoTree = 0xFFFF;

    CVector3 m_origin;
    std::vector<Tree> m_trees;
    std::array<uint16_t, kSampleCount> m_treeOfSample;
    std::vector<Visible> m_visible; ///< Working space of a draw.
    float m_swayAngle = 0;
};
