/*
 * Works out how a node of a GEM file stands at a given time: its transform through all its
 * ancestors, its alpha and its morphed shape. Each of these finds the two keys around the time and
 * blends them. CGemHierarchy computes once what follows from the node matrices and reuses it for
 * every transform. The nodes must outlive it, and their parent links must form no cycle, because
 * the walks upwards end only at a node without a parent.
 */
#include "client/engine/effect/format/GemAnimation.h"

#include "common/base/math/Scalar.h"

#include <algorithm>

namespace
{
/// The keys on both sides of a time. Outside the keys both are the nearest one.
template <class Key>
struct Span
{
    const Key& from;
    const Key& to;
    float fraction;

    bool IsOutside() const { return &from == &to; }
};

// `keys` must not be empty. The key before the first one at or after the time is strictly earlier,
// so the division is never by zero. With keys at 0, 10 and 20, time 15 gives the last two and 0.5;
// time 0 counts as outside, time 20 does not.
template <class Key>
Span<Key> FindSpan(const std::vector<Key>& keys, float ticks)
{
    const auto to = std::ranges::find_if(keys, [&](const Key& key) { return static_cast<float>(key.time) >= ticks; });
    if (to == keys.begin())
        return {keys.front(), keys.front(), 0};
    if (to == keys.end())
        return {keys.back(), keys.back(), 0};
    const auto start = static_cast<float>(to[-1].time);
    return {to[-1], *to, std::clamp((ticks - start) / (static_cast<float>(to->time) - start), 0.0f, 1.0f)};
}

CVector3 PositionAt(const CGemMesh& mesh, float ticks)
{
    const auto [from, to, u] = FindSpan(mesh.positionKeys, ticks);
    // The later key alone picks between a straight line and a Hermite curve.
    if (to.cubic == 0)
        return Lerp(from.position, to.position, u);
    const float square = u * u;
    const float cube = square * u;
    return (2 * cube - 3 * square + 1) * from.position + (cube - 2 * square + u) * from.outgoingTangent +
           (3 * square - 2 * cube) * to.position + (cube - square) * to.incomingTangent;
}

CMatrix ScaleAt(const CGemMesh& mesh, float ticks)
{
    const auto [from, to, u] = FindSpan(mesh.scaleKeys, ticks);
    // Signs are dropped after blending, so going from -1 to 1 shrinks to 0 halfway.
    const CVector3 scale = Lerp(from.scale, to.scale, u);
    return MatrixScaling({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

CMatrix RotationAt(const CGemMesh& mesh, float ticks)
{
    const auto [from, to, u] = FindSpan(mesh.rotationKeys, ticks);
    return MatrixFromQuaternion(QuaternionSlerp(from.rotation, to.rotation, u));
}

CMatrix InverseOrIdentity(const CMatrix& matrix)
{
    return MatrixInverse(matrix).value_or(CMatrix());
}
} // namespace

CMatrix GemView::Upright() const
{
    const CVector3 look = toCamera.Row(2);
    return MatrixRotationY(std::atan2(look.x, look.z));
}

CGemHierarchy::CGemHierarchy(std::span<const CGemMesh> meshes) : m_meshes(meshes)
{
    for (const CGemMesh& mesh : meshes)
    {
        Rest rest{.local = mesh.matrix};
        // For matrix M under a single parent P this gives local = M * P^-1 and toNode = P * M^-1,
        // which cancel out at rest.
        for (auto ancestor = mesh.parent; ancestor; ancestor = meshes[*ancestor].parent)
        {
            rest.local *= InverseOrIdentity(meshes[*ancestor].matrix);
            rest.toNode *= meshes[*ancestor].matrix;
        }
        rest.toNode *= InverseOrIdentity(mesh.matrix);
        m_rests.push_back(rest);
    }
}

CMatrix CGemHierarchy::ComputeMeshTransform(size_t node, CMatrix world, float ticks, const GemView& view) const
{
    for (std::optional next = node; next; next = m_meshes[*next].parent)
        world = world * m_rests[*next].toNode * Motion(*next, ticks, view);
    return world;
}

CMatrix CGemHierarchy::Motion(size_t node, float ticks, const GemView& view) const
{
    const CGemMesh& mesh = m_meshes[node];
    const CMatrix& local = m_rests[node].local;
    const bool scaled = !mesh.scaleKeys.empty();

    CMatrix motion = scaled ? ScaleAt(mesh, ticks) : CMatrix();
    if (!mesh.rotationKeys.empty())
    {
        motion *= RotationAt(mesh, ticks);
    }
    else
    {
        // SetRow overwrites the whole row, so the diagonal is picked first and put back: from the
        // scale if there are scale keys, else from the node's matrix.
        for (int row = 0; row < 3; ++row)
        {
            const float diagonal = scaled ? motion.m[row][row] : local.m[row][row];
            motion.SetRow(row, local.Row(row));
            motion.m[row][row] = diagonal;
        }
    }
    if (mesh.options.billboard)
        motion *= view.toCamera;
    if (mesh.options.upright)
        motion *= view.Upright();

    CVector3 position = mesh.positionKeys.empty() ? local.GetTranslation() : PositionAt(mesh, ticks);
    if (view.objectRotation && (mesh.options.billboard || mesh.options.upright))
        position = QuaternionRotateVector(position, *view.objectRotation);
    // Set last, so that the turns above do not swing the position.
    motion.SetTranslation(position);
    return motion;
}

float AlphaAt(const CGemMesh& mesh, float ticks)
{
    const auto [from, to, u] = FindSpan(mesh.alphaKeys, ticks);
    return std::clamp(Lerp(from.alpha, to.alpha, u), 0.0f, 1.0f);
}

MorphResult InterpolateMorph(const CGemMesh& mesh, float ticks, GemShape& shape)
{
    const Span span = FindSpan(mesh.morphKeys, ticks);
    if (span.IsOutside())
        return MorphResult::OutsideKeys;

    const GemShape& from = span.from.shape;
    const GemShape& to = span.to.shape;
    // ReadMorphKey lets through only tables that are empty or at least as long as the node's, so
    // for positions a check for emptiness is enough.
    if (from.uvs.size() < shape.uvs.size() || to.uvs.size() < shape.uvs.size() || from.positions.empty() ||
        to.positions.empty())
        return MorphResult::Incomplete;

    // The curve needs a key beyond each end. Where there is none, or it has no positions, the end
    // key stands in: between keys 0 and 1, `before` is key 0 again. Stepping by pointer works
    // because the span refers to the elements of morphKeys themselves.
    const auto neighbour = [](const GemMorphKey& key, const GemMorphKey& last, int step) -> const GemShape& {
        return &key == &last || (&key)[step].shape.positions.empty() ? key.shape : (&key)[step].shape;
    };
    const GemShape& before = neighbour(span.from, mesh.morphKeys.front(), -1);
    const GemShape& after = neighbour(span.to, mesh.morphKeys.back(), +1);

    for (size_t index = 0; index < shape.uvs.size(); ++index)
        shape.uvs[index] = Lerp(from.uvs[index], to.uvs[index], span.fraction);
    for (size_t index = 0; index < shape.positions.size(); ++index)
    {
        shape.positions[index] = mesh.options.linearMorph
                                     ? Lerp(from.positions[index], to.positions[index], span.fraction)
                                     : Vec3CatmullRom(before.positions[index], from.positions[index],
                                                      to.positions[index], after.positions[index], span.fraction);
    }
    return MorphResult::Changed;
}
