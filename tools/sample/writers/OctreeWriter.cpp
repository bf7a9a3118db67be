/*
 * Sorts triangles into an octree by their bounding boxes and writes the nodes depth first.
 * WriteOctreeNodes computes the boxes and the cube around them, then WriteNode splits that cube
 * recursively and hands each octant the indexes of the triangles that touch it. Those indexes
 * refer to the order of the input, which WriteOctreeFile keeps when it puts the triangles before
 * the nodes.
 */
#include "tools/sample/writers/OctreeWriter.h"

#include "common/base/ByteWriter.h"

#include <algorithm>
#include <numeric>

namespace sample
{
namespace
{
struct Box
{
    CVector3 low;
    CVector3 high;

    // Sharing a mere border counts, so a triangle in the plane between two octants goes to both.
    bool Touches(const Box& other) const { return Vec3Min(low, other.high) == low && Vec3Max(high, other.low) == high; }

    /// Bits 0, 1 and 2 of `index` choose the upper half along x, y and z.
    Box Octant(int index) const
    {
        Box octant = *this;
        // A set bit raises the low side to the middle, a clear one lowers the high side. Octant 5
        // of a cube from 0 to 8 spans (4, 0, 4) to (8, 4, 8).
        for (int axis = 0; axis < 3; ++axis)
            (index >> axis & 1 ? octant.low : octant.high)[axis] = (low[axis] + high[axis]) / 2;
        return octant;
    }
};

Box BoundsOf(const OctreeCorners& corners)
{
    return {Vec3Min(corners[0], Vec3Min(corners[1], corners[2])), Vec3Max(corners[0], Vec3Max(corners[1], corners[2]))};
}

Box CubeAround(std::span<const Box> boxes)
{
    Box all = boxes.empty() ? Box{} : boxes.front();
    for (const Box& box : boxes)
        all = {Vec3Min(all.low, box.low), Vec3Max(all.high, box.high)};

    const CVector3 size = all.high - all.low;
    const float side = std::max({size.x, size.y, size.z});
    // The low corner stays and the cube grows upwards: a size of (10, 4, 6) gives a side of 10.
    // Vec3Max keeps the old high corner should rounding put the sum just below it.
    return {all.low, Vec3Max(all.high, all.low + CVector3{side, side, side})};
}

void WriteNode(CByteWriter& out, std::span<const Box> bounds, const std::vector<uint32_t>& inside, const Box& box,
               int levels)
{
    // The mask is known only after the children are written, so a zero holds its place and is
    // patched at the end.
    const size_t maskPosition = out.Size();
    out.U8(0).Value(box.high).Value(box.low);
    // A leaf keeps mask 0 and lists its triangles.
    if (levels <= 1)
    {
        out.U32(static_cast<uint32_t>(inside.size())).Values(inside);
        return;
    }

    // A branch lists no triangles itself.
    out.U32(0);
    uint8_t mask = 0;
    for (int child = 0; child < 8; ++child)
    {
        const Box octant = box.Octant(child);
        std::vector<uint32_t> touching;
        std::copy_if(inside.begin(), inside.end(), std::back_inserter(touching),
                     [&](uint32_t triangle) { return bounds[triangle].Touches(octant); });
        // A skipped child writes nothing; its clear mask bit is what shows the gap.
        if (touching.empty())
            continue;
        mask |= 1 << child;
        WriteNode(out, bounds, touching, octant, levels - 1);
    }
    out.Patch(maskPosition, mask);
}
} // namespace

Bytes WriteOctreeNodes(std::span<const OctreeCorners> triangles, int levels)
{
    std::vector<Box> bounds(triangles.size());
    std::transform(triangles.begin(), triangles.end(), bounds.begin(), BoundsOf);
    std::vector<uint32_t> all(triangles.size());
    std::iota(all.begin(), all.end(), 0u);

    CByteWriter out;
    WriteNode(out, bounds, all, CubeAround(bounds), levels);
    return out.Take();
}

Bytes WriteOctreeFile(std::span<const OctreeCorners> triangles, int levels)
{
    CByteWriter out;
    out.U32(static_cast<uint32_t>(triangles.size())).Values(triangles).Bytes(WriteOctreeNodes(triangles, levels));
    return out.Take();
}
} // namespace sample
