#include "client/engine/character/mesh/Skinning.h"

#include <algorithm>

namespace
{
/// The upper three columns of a matrix, which is all that an affine transform uses.
struct Affine
{
    float m[4][3];
};

Affine Blend(const CMatrix& a, const CMatrix& b, float weight)
{
    Affine blended;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 3; ++column)
            blended.m[row][column] = b.m[row][column] + weight * (a.m[row][column] - b.m[row][column]);
    }
    return blended;
}

CVector3 TransformNormal(const CVector3& v, const Affine& t)
{
    return {v.x * t.m[0][0] + v.y * t.m[1][0] + v.z * t.m[2][0], v.x * t.m[0][1] + v.y * t.m[1][1] + v.z * t.m[2][1],
            v.x * t.m[0][2] + v.y * t.m[1][2] + v.z * t.m[2][2]};
}

CVector3 TransformPoint(const CVector3& v, const Affine& t)
{
    return TransformNormal(v, t) + CVector3{t.m[3][0], t.m[3][1], t.m[3][2]};
}
} // namespace

template <class Output>
void SkinVertices(std::span<const SkinVertex> vertices, std::span<const CMatrix> matrices, float scale, int level,
                  Output* output, SkinBounds& bounds)
{
    CVector3 minimum = bounds.minimum;
    CVector3 maximum = bounds.maximum;
    for (const SkinVertex& vertex : vertices)
    {
        Output& out = *output++;
        if (vertex.lastDetailLevel < level)
            continue;

        const Affine blended = Blend(matrices[vertex.bones[0]], matrices[vertex.bones[1]], vertex.weight);
        const CVector3 position = TransformPoint(vertex.position, blended) * scale;
        out.position = position;
        out.normal = TransformNormal(vertex.normal, blended);
        out.u = vertex.uv.x;
        out.v = vertex.uv.y;
        if constexpr (requires { out.tangent; })
            out.tangent = TransformNormal(vertex.tangent, blended);

        minimum = {std::min(minimum.x, position.x), std::min(minimum.y, position.y), std::min(minimum.z, position.z)};
        maximum = {std::max(maximum.x, position.x), std::max(maximum.y, position.y), std::max(maximum.z, position.z)};
    }
    bounds.minimum = minimum;
    bounds.maximum = maximum;
}

template void SkinVertices<NormalVertex>(std::span<const SkinVertex>, std::span<const CMatrix>, float, int,
                                         NormalVertex*, SkinBounds&);
template void SkinVertices<ShaderSkinVertex>(std::span<const SkinVertex>, std::span<const CMatrix>, float, int,
                                             ShaderSkinVertex*, SkinBounds&);

int FindLastBone(std::span<const SkinVertex> vertices)
{
    int last = -1;
    for (const SkinVertex& vertex : vertices)
        last = std::max({last, int{vertex.bones[0]}, int{vertex.bones[1]}});
    return last;
}
