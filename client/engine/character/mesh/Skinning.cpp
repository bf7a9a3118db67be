#include "client/engine/character/mesh/Skinning.h"

#include <algorithm>
#include <cstddef>
#include <xmmintrin.h>

namespace
{
/// A matrix row, of which only the first three values matter.
__m128 LoadRow(const CMatrix& matrix, int row)
{
    return _mm_loadu_ps(matrix.m[row]);
}

/// One value of `values` in all four lanes.
template <int Lane>
__m128 Spread(__m128 values)
{
    return _mm_shuffle_ps(values, values, _MM_SHUFFLE(Lane, Lane, Lane, Lane));
}

/// The three values at `first` and whatever value follows them, in one load.
__m128 Load3AndNext(const CVector3& first)
{
    return _mm_loadu_ps(&first.x);
}

void Store3(float* out, __m128 value)
{
    alignas(16) float values[4];
    _mm_store_ps(values, value);
    out[0] = values[0];
    out[1] = values[1];
    out[2] = values[2];
}
} // namespace

template <class Output>
void SkinVertices(std::span<const SkinVertex> vertices, std::span<const CMatrix> matrices, float scale, Output* output,
                  SkinBounds& bounds)
{
    static_assert(offsetof(Output, position) == 0 && offsetof(Output, normal) == 12 && offsetof(Output, u) == 24);
    // Each three-value field of a vertex is followed by another four bytes of the vertex, the position by the weight.
    static_assert(offsetof(SkinVertex, weight) == offsetof(SkinVertex, position) + 12 &&
                  offsetof(SkinVertex, tangent) + 16 <= sizeof(SkinVertex) &&
                  offsetof(SkinVertex, normal) + 16 <= sizeof(SkinVertex));
    const __m128 scaling = _mm_set1_ps(scale);
    __m128 minimum = _mm_setr_ps(bounds.minimum.x, bounds.minimum.y, bounds.minimum.z, 0);
    __m128 maximum = _mm_setr_ps(bounds.maximum.x, bounds.maximum.y, bounds.maximum.z, 0);
    for (const SkinVertex& vertex : vertices)
    {
        Output& out = *output++;

        // The blend t A + (1 - t) B, row by row.
        const CMatrix& a = matrices[vertex.bones[0]];
        const CMatrix& b = matrices[vertex.bones[1]];
        const __m128 positionAndWeight = Load3AndNext(vertex.position);
        const __m128 weight = Spread<3>(positionAndWeight);
        __m128 rows[4];
        for (int row = 0; row < 4; ++row)
        {
            const __m128 from = LoadRow(b, row);
            rows[row] = _mm_add_ps(from, _mm_mul_ps(weight, _mm_sub_ps(LoadRow(a, row), from)));
        }
        // The fourth value of `v` is not a coordinate and is not used.
        const auto transform = [&](__m128 v) {
            return _mm_add_ps(_mm_add_ps(_mm_mul_ps(Spread<0>(v), rows[0]), _mm_mul_ps(Spread<1>(v), rows[1])),
                              _mm_mul_ps(Spread<2>(v), rows[2]));
        };

        const __m128 position = _mm_mul_ps(_mm_add_ps(transform(positionAndWeight), rows[3]), scaling);
        minimum = _mm_min_ps(minimum, position);
        maximum = _mm_max_ps(maximum, position);
        // Each store spills its fourth value into the next field, which the following store then writes.
        float* place = &out.position.x;
        _mm_storeu_ps(place, position);
        _mm_storeu_ps(place + 3, transform(Load3AndNext(vertex.normal)));
        out.u = vertex.uv.x;
        out.v = vertex.uv.y;
        if constexpr (requires { out.tangent; })
            Store3(&out.tangent.x, transform(Load3AndNext(vertex.tangent)));
    }
    Store3(&bounds.minimum.x, minimum);
    Store3(&bounds.maximum.x, maximum);
}

template void SkinVertices<NormalVertex>(std::span<const SkinVertex>, std::span<const CMatrix>, float, NormalVertex*,
                                         SkinBounds&);
template void SkinVertices<ShaderSkinVertex>(std::span<const SkinVertex>, std::span<const CMatrix>, float,
                                             ShaderSkinVertex*, SkinBounds&);

int FindLastBone(std::span<const SkinVertex> vertices)
{
    int last = -1;
    for (const SkinVertex& vertex : vertices)
        last = std::max({last, int{vertex.bones[0]}, int{vertex.bones[1]}});
    return last;
}
