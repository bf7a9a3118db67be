#pragma once

#include "client/engine/world/terrain/TerrainPatch.h"

#include <span>

/// The triangles of a sector's ground as they are drawn, and the questions that are asked of them. Everything is
/// relative to the sector's origin. A height costs as little on a fine mesh as on a coarse one.
class CGroundMesh
{
public:
    /// No triangle of a patch has less area than a cell.
    static constexpr size_t kMaxTriangles = kCellsPerSide * kCellsPerSide;

    CGroundMesh() { Clear(); }

    /// Takes new heights. The mesh is empty until the next `Build`.
    void SetHeights(const SectorHeights& heights);
    const SectorHeights& GetHeights() const { return m_heights; }

    void Clear();

    /// Takes over the patch's triangles. False when they are the ones that it already has.
    bool Build(const CTerrainPatch& patch);

    /// The height sample of each vertex, and three vertex numbers for each triangle.
    std::span<const uint16_t> GetVertexSamples() const { return m_vertexSamples; }
    std::span<const uint16_t> GetIndices() const { return m_indices; }

    size_t GetTriangleCount() const { return m_indices.size() / 3; }
    std::array<CVector3, 3> GetTriangle(size_t triangle) const;
    CVector3 GetSamplePosition(int sample) const;

    /// 0 while the mesh is empty.
    float GetHeight(float x, float z) const;

    // These append three points, moved by `origin`, for each triangle, in the order of the index list.

    /// The triangles that touch a corner of the smallest undivided square around the point.
    void AppendTrianglesAround(float x, float z, const CVector3& origin, std::vector<CVector3>& points) const;
    /// The triangles that use a sample within a square of whole cells around the point.
    void AppendTrianglesInRange(float x, float z, float radius, const CVector3& origin,
                                std::vector<CVector3>& points) const;

private:
    static constexpr uint16_t kUnused = 0xFFFF;
    static constexpr size_t kMaxFanSize = 8; ///< No angle is below 45 degrees.

    /// The triangles that meet at a vertex.
    struct Fan
    {
        std::array<uint16_t, kMaxFanSize> triangles;
        uint16_t count = 0;
    };

    bool IsUsed(int i, int j) const { return m_vertexOfSample[SampleIndex(i, j)] != kUnused; }
    bool Matches(const CTerrainPatch& patch) const;
    void AddTriangle(const SampleTriangle& triangle);
    void InterpolateSurface(const SampleTriangle& triangle);
    void AppendTriangle(size_t triangle, const CVector3& origin, std::vector<CVector3>& points) const;

    SectorHeights m_heights{};
    SectorHeights m_surface{}; ///< Where the triangles pass over each sample.
    std::array<uint16_t, kSampleCount> m_vertexOfSample;
    std::vector<uint16_t> m_vertexSamples;
    std::vector<Fan> m_fans; ///< By vertex.
    std::vector<uint16_t> m_indices;
};
