/*
 * Turns the triangles of a terrain patch into an indexed mesh, and answers height and triangle
 * queries from it. Build compares the patch with the index list first, and on a difference refills
 * the vertex, fan and index lists together. It also fills a grid with the height of the drawn
 * surface at each sample, which lets GetHeight work without searching for a triangle. The Append
 * methods find triangles through the fans or by scanning all of them.
 */
#include "client/engine/world/terrain/GroundMesh.h"

void CGroundMesh::SetHeights(const SectorHeights& heights)
{
    m_heights = heights;
    // With the index list empty, the next Build can't mistake the same triangles for an unchanged
    // mesh, so the new heights get through.
    Clear();
}

void CGroundMesh::Clear()
{
    m_vertexOfSample.fill(kUnused);
    m_vertexSamples.clear();
    m_fans.clear();
    m_indices.clear();
}

bool CGroundMesh::Build(const CTerrainPatch& patch)
{
    if (Matches(patch))
        return false;

    Clear();
    // Samples that are corners keep their own height; InterpolateSurface overwrites just those
    // that lie inside a triangle or on its edge.
    m_surface = m_heights;
    patch.ForEachTriangle([this](const SampleTriangle& triangle) {
        AddTriangle(triangle);
        InterpolateSurface(triangle);
    });
    return true;
}

bool CGroundMesh::Matches(const CTerrainPatch& patch) const
{
    // A directed base is enough to tell one triangle from all others.
    size_t next = 0;
    bool matches = true;
    patch.ForEachTriangle([&](const SampleTriangle& triangle) {
        // The size check must come before the reads, as the patch may have more triangles than the
        // mesh. Once false, the result stays false.
        matches = matches && next < m_indices.size() && m_vertexSamples[m_indices[next]] == triangle.left.Index() &&
                  m_vertexSamples[m_indices[next + 1]] == triangle.right.Index();
        next += 3;
    });
    // Catches a patch that has fewer triangles than the mesh but agrees with its beginning.
    return matches && next == m_indices.size();
}

void CGroundMesh::AddTriangle(const SampleTriangle& triangle)
{
    // Taken before the loop, whose three pushes raise the triangle count by one.
    const auto number = static_cast<uint16_t>(GetTriangleCount());
    for (const SampleTriangle::Corner corner : {triangle.left, triangle.right, triangle.apex})
    {
        uint16_t& vertex = m_vertexOfSample[corner.Index()];
        if (vertex == kUnused)
        {
            vertex = static_cast<uint16_t>(m_vertexSamples.size());
            m_vertexSamples.push_back(static_cast<uint16_t>(corner.Index()));
            m_fans.emplace_back();
        }
        Fan& fan = m_fans[vertex];
        fan.triangles[fan.count++] = number;
        m_indices.push_back(vertex);
    }
}

void CGroundMesh::InterpolateSurface(const SampleTriangle& triangle)
{
    // The diagonal of a single cell has no sample in its middle.
    if (triangle.BaseSpan() < 2)
        return;

    // Written before the halves are entered, since they have this centre as a corner. Ends at 10
    // and 20 give 15, whatever the sample's own height is.
    m_surface[triangle.Center().Index()] = (m_surface[triangle.left.Index()] + m_surface[triangle.right.Index()]) / 2;
    InterpolateSurface(triangle.LeftHalf());
    InterpolateSurface(triangle.RightHalf());
}

CVector3 CGroundMesh::GetSamplePosition(int sample) const
{
    return {sample % kSamplesPerSide * kCellSize, m_heights[sample], sample / kSamplesPerSide * kCellSize};
}

std::array<CVector3, 3> CGroundMesh::GetTriangle(size_t triangle) const
{
    const auto corner = [&](size_t k) { return GetSamplePosition(m_vertexSamples[m_indices[3 * triangle + k]]); };
    return {corner(0), corner(1), corner(2)};
}

float CGroundMesh::GetHeight(float x, float z) const
{
    if (m_indices.empty())
        return 0;

    // A point on the far edge, or outside the sector, is given to the nearest cell, so the sample
    // indices stay in range.
    const int i = std::clamp(TruncateToInt(x / kCellSize), 0, kCellsPerSide - 1);
    const int j = std::clamp(TruncateToInt(z / kCellSize), 0, kCellsPerSide - 1);

    // The only edge that can cross a cell is its diagonal through the corner whose indices are both even. Measured
    // from that corner, every cell looks the same.
    const int fromI = i + i % 2;
    const int fromJ = j + j % 2;
    // Cell 2 is measured from 2 upwards, cell 3 from 4 downwards: at 3.25 the result is u = (3.25
    // - 4) * -1 = 0.75.
    const int stepI = i % 2 == 0 ? 1 : -1;
    const int stepJ = j % 2 == 0 ? 1 : -1;
    const float u = (x / kCellSize - fromI) * stepI;
    const float v = (z / kCellSize - fromJ) * stepJ;

    const float start = m_surface[SampleIndex(fromI, fromJ)];
    const float side = m_surface[u > v ? SampleIndex(fromI + stepI, fromJ) : SampleIndex(fromI, fromJ + stepJ)];
    const float end = m_surface[SampleIndex(fromI + stepI, fromJ + stepJ)];
    // Goes along one side of the cell and then along the other. With heights 0, 4 and 8, u = 0.75
    // and v = 0.25, that is 0 + 3 + 1 = 4.
    return start + (side - start) * std::max(u, v) + (end - side) * std::min(u, v);
}

void CGroundMesh::AppendTriangle(size_t triangle, const CVector3& origin, std::vector<CVector3>& points) const
{
    for (const CVector3& corner : GetTriangle(triangle))
        points.push_back(corner + origin);
}

void CGroundMesh::AppendTrianglesAround(float x, float z, const CVector3& origin, std::vector<CVector3>& points) const
{
    int i = 0;
    int j = 0;
    int size = kCellsPerSide;
    // A square is divided when the sample at its centre is a vertex. Each step moves on to the
    // quarter that holds the point.
    while (size > 1 && IsUsed(i + size / 2, j + size / 2))
    {
        size /= 2;
        i += (i + size) * kCellSize < x ? size : 0;
        j += (j + size) * kCellSize < z ? size : 0;
    }

    const int corners[] = {SampleIndex(i, j), SampleIndex(i + size, j), SampleIndex(i, j + size),
                           SampleIndex(i + size, j + size)};
    std::array<uint16_t, std::size(corners) * kMaxFanSize> found;
    auto end = found.begin();
    for (const int sample : corners)
    {
        if (const uint16_t vertex = m_vertexOfSample[sample]; vertex != kUnused)
            end = std::copy_n(m_fans[vertex].triangles.begin(), m_fans[vertex].count, end);
    }
    // A triangle can touch several of the corners, and std::unique drops only neighbouring
    // duplicates. Sorting also gives the order of the index list.
    std::sort(found.begin(), end);
    std::for_each(found.begin(), std::unique(found.begin(), end),
                  [&](uint16_t triangle) { AppendTriangle(triangle, origin, points); });
}

void CGroundMesh::AppendTrianglesInRange(float x, float z, float radius, const CVector3& origin,
                                         std::vector<CVector3>& points) const
{
    const int64_t centerI = TruncateToInt(x * kCellsPerUnit);
    const int64_t centerJ = TruncateToInt(z * kCellsPerUnit);
    const int64_t reach = TruncateToInt(radius * kCellsPerUnit);
    const auto isInRange = [&](uint16_t vertex) {
        const int i = m_vertexSamples[vertex] % kSamplesPerSide;
        const int j = m_vertexSamples[vertex] / kSamplesPerSide;
        // The upper bounds are exclusive: centre 10 with reach 2 takes samples 8 to 11.
        return i >= centerI - reach && i < centerI + reach && j >= centerJ - reach && j < centerJ + reach;
    };

    for (size_t triangle = 0; triangle < GetTriangleCount(); ++triangle)
    {
        if (std::ranges::any_of(GetIndices().subspan(3 * triangle, 3), isInRange))
            AppendTriangle(triangle, origin, points);
    }
}
