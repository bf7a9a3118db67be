/*
 * Poses the node tree of an SMR file at a given time and writes the deformed vertices of its
 * parts. The constructor resolves names into indices once: parts to nodes, and skin bindings to a
 * list of bones shared by all parts. `Update` computes the node matrices and from them the skin
 * matrices, which `WriteVertices` then applies to the rest vertices. While no time is posed, which
 * is so at first and again after `SetTargetWeight`, parts come out undeformed, so `Update` has to
 * run before writing.
 */
#include "client/engine/graphics/format/NodePose.h"

#include "common/base/math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kSmallestTargetWeight = 0.00001f;

template <typename Value>
Value Mix(const Value& from, const Value& to, float share)
{
    return Lerp(from, to, share);
}

// Preferred over the template for rotations. It must stay declared before the `SmrTransform`
// version, which would otherwise blend its rotations linearly.
CQuaternion Mix(const CQuaternion& from, const CQuaternion& to, float share)
{
    return QuaternionSlerp(from, to, share);
}

SmrTransform Mix(const SmrTransform& from, const SmrTransform& to, float share)
{
    return {Mix(from.translation, to.translation, share), Mix(from.scale, to.scale, share),
            Mix(from.rotation, to.rotation, share), Mix(from.scaleAxis, to.scaleAxis, share),
            Mix(from.uniformScale, to.uniformScale, share)};
}

NodeMeshVertex Mix(const NodeMeshVertex& from, const NodeMeshVertex& to, float share)
{
    return {Mix(from.position, to.position, share),
            Mix(from.normal, to.normal, share),
            {Mix(from.uv.u, to.uv.u, share), Mix(from.uv.v, to.uv.v, share)}};
}

/// The keys around a time; both are the same key before the first and after the last.
template <typename Value>
struct KeyPair
{
    // Both point into the track, so the pair must not outlive it.
    const Value* from;
    const Value* to;
    float share;
};

// Needs at least one key, and keys in ascending order of time. `Sample` and `WriteVertices` check
// for an empty track before they get here.
template <typename Value>
KeyPair<Value> FindKeys(const SmrTrack<Value>& track, float time)
{
    const double wholeTime = std::ceil(time);
    const auto to = std::find_if(track.begin(), track.end(), [=](const auto& key) { return key.time >= wholeTime; });
    if (to == track.end())
        return {&track.back().value, &track.back().value, 0};
    if (to == track.begin())
        return {&to->value, &to->value, 0};

    // This key failed the search above, so its time is strictly smaller and the divisor is never
    // zero, even if several keys share a time. With keys at 10 and 20, time 10.5 gives a share of
    // 0.05.
    const auto from = to - 1;
    const double fromTime = from->time;
    return {&from->value, &to->value, static_cast<float>((time - fromTime) / (to->time - fromTime))};
}

template <typename Value>
Value Sample(const SmrTrack<Value>& track, float time, const Value& withoutTrack)
{
    if (track.empty())
        return withoutTrack;
    const KeyPair<Value> keys = FindKeys(track, time);
    // Outside the track's range both pointers are equal, and the key is returned as it is.
    return keys.from == keys.to ? *keys.to : Mix(*keys.from, *keys.to, keys.share);
}

CMatrix AnimatedMatrix(const SmrKeyframes& keys, const SmrTransform& rest, float time)
{
    // A track of whole transforms takes precedence; the separate tracks count only without it, and
    // each missing one falls back to the rest value. Matrices apply from left to right: scale,
    // rotation, translation.
    if (keys.transform.empty())
    {
        return MatrixScaling(Sample(keys.scale, time, rest.scale)) *
               MatrixFromQuaternion(Sample(keys.rotation, time, rest.rotation)) *
               MatrixTranslation(Sample(keys.position, time, rest.translation));
    }
    const SmrTransform key = Sample(keys.transform, time, rest);
    const CMatrix scaleAxis = MatrixFromQuaternion(key.scaleAxis);
    // Scales along tilted axes: the transpose undoes the axis rotation, the scale acts, and the
    // rotation is put back before the node's own rotation follows.
    return MatrixTranspose(scaleAxis) * MatrixScaling(key.scale) * scaleAxis * MatrixFromQuaternion(key.rotation) *
           MatrixScaling({key.uniformScale, key.uniformScale, key.uniformScale}) * MatrixTranslation(key.translation);
}

// Each key holds a complete set of vertices, which replaces the rest vertices, and must have at
// least as many as `vertices`.
void ApplyMorphKeys(const SmrPart& source, float time, std::span<NodeMeshVertex> vertices)
{
    const auto keys = FindKeys(source.morphKeys, time);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = Mix((*keys.from)[i], (*keys.to)[i], keys.share);
}

void ApplyMorphTargets(const SmrPart& source, std::span<const float> weights, std::span<NodeMeshVertex> vertices)
{
    // Targets are offsets from the rest positions and add up, so each call starts afresh. A delta
    // of 2 at weight 0.5 moves a vertex by 1; normals stay as they were.
    std::copy(source.vertices.begin(), source.vertices.end(), vertices.begin());
    for (size_t i = 0; i < weights.size(); ++i)
    {
        if (std::abs(weights[i]) <= kSmallestTargetWeight)
            continue;
        const SmrMorphTarget& target = (*source.morphTargets)[i];
        for (size_t j = 0; j < target.deltas.size(); ++j)
            vertices[target.vertices[j]].position += target.deltas[j] * weights[i];
    }
}
} // namespace

// `file` has been moved from by the time the nodes are counted, so `m_file` must be the member
// initialised first.
CNodePose::CNodePose(SmrFile file) : m_file(std::move(file)), m_nodes(m_file.nodes.size())
{
    for (const SmrPart& source : m_file.parts)
    {
        Part& part = m_parts.emplace_back();
        part.node = FindNode(source.name);
        if (source.morphTargets)
            part.targetWeights.resize(source.morphTargets->size());
        if (part.node && m_file.nodes[*part.node].skin)
            BindSkin(source, *m_file.nodes[*part.node].skin, part);
    }
}

bool CNodePose::Update(float time)
{
    // The matrices already fit this time; false tells the caller that the pose did not change.
    if (m_posedTime == time)
        return false;
    m_posedTime = time;

    UpdateNodes(time);
    // Needs the node matrices of this very time, so it follows `UpdateNodes`. The inverse bind
    // matrix takes a vertex into the bone's space, and the node matrix takes it to the bone's
    // present place.
    for (Bone& bone : m_bones)
        bone.skinMatrix = bone.inverseBind * m_nodes[bone.node].matrix;
    return true;
}

// `out` needs room for all vertices of the part.
void CNodePose::WriteVertices(size_t part, std::span<NodeMeshVertex> out) const
{
    const SmrPart& source = m_file.parts[part];
    // Each kind of deformation rewrites all that the next would have moved, so only the strongest needs to run.
    if (!m_posedTime)
        std::copy(source.vertices.begin(), source.vertices.end(), out.begin());
    else if (source.morphTargets)
        ApplyMorphTargets(source, m_parts[part].targetWeights, out);
    else if (!source.morphKeys.empty())
        ApplyMorphKeys(source, *m_posedTime, out);
    else
        Skin(source, m_parts[part], out);
}

std::vector<NodeMeshVertex> CNodePose::Vertices(size_t part) const
{
    std::vector<NodeMeshVertex> vertices(m_file.parts[part].vertices.size());
    WriteVertices(part, vertices);
    return vertices;
}

// Neither index is checked, and only parts with morph targets have weights.
void CNodePose::SetTargetWeight(size_t part, size_t target, float weight)
{
    m_parts[part].targetWeights[target] = weight;
    // Makes the next `Update` run in full and report a change even if the time is the same.
    m_posedTime.reset();
}

std::optional<size_t> CNodePose::FindNode(std::string_view name) const
{
    for (size_t i = 0; i < m_file.nodes.size(); ++i)
    {
        if (m_file.nodes[i].name == name)
            return i;
    }
    return std::nullopt;
}

bool CNodePose::IsDeformed(size_t part) const
{
    const SmrPart& source = m_file.parts[part];
    return source.morphTargets || !source.morphKeys.empty() || !m_parts[part].skinned.empty();
}

void CNodePose::BindSkin(const SmrPart& source, const SmrSkin& skin, Part& part)
{
    const auto bind = [&](const SmrBinding& binding, bool needsBone) {
        // As an unsigned number a negative index becomes huge, so the single test below rejects it
        // too.
        const auto vertex = static_cast<uint32_t>(binding.vertex);
        if (binding.part != source.texture || vertex >= source.vertices.size())
            return;

        const size_t firstInfluence = part.influences.size();
        for (const SmrBoneWeight& entry : binding.bones)
        {
            // A bone whose node does not exist is left out, and the remaining weights are not
            // scaled up to make good for it.
            if (const auto bone = FindOrAddBone(entry.bone))
                part.influences.push_back({*bone, entry.weight});
        }
        const size_t influenceCount = part.influences.size() - firstInfluence;
        // A rigid binding without a known bone is dropped, so its vertex keeps the rest position;
        // a weighted one is recorded even with a count of 0. Influences lie in the same order as
        // the entries here, which `Skin` relies on.
        if (influenceCount > 0 || !needsBone)
            part.skinned.push_back({vertex, influenceCount});
    };
    for (const SmrBinding& binding : skin.rigid)
        bind(binding, true);
    // Comes second on purpose of order: for a vertex bound both ways, `Skin` writes the weighted
    // position last, and that one stays.
    for (const SmrBinding& binding : skin.weighted)
        bind(binding, false);
}

// Returns an index, not a pointer, because `m_bones` may still grow and move.
std::optional<size_t> CNodePose::FindOrAddBone(std::string_view name)
{
    for (size_t i = 0; i < m_bones.size(); ++i)
    {
        if (m_file.nodes[m_bones[i].node].name == name)
            return i;
    }
    const std::optional<size_t> node = FindNode(name);
    if (!node)
        return std::nullopt;
    // A bind matrix that cannot be inverted counts as identity.
    m_bones.push_back({*node, MatrixInverse(m_file.nodes[*node].bind).value_or(MatrixIdentity()), MatrixIdentity()});
    return m_bones.size() - 1;
}

void CNodePose::UpdateNodes(float time)
{
    for (size_t i = 0; i < m_nodes.size(); ++i)
    {
        const SmrNode& source = m_file.nodes[i];
        Node& node = m_nodes[i];
        node.matrix = source.keyframes ? AnimatedMatrix(*source.keyframes, source.rest, time) : source.bind;
        if (source.keyframes)
            node.visibility = Sample(source.keyframes->visibility, time, 1.0f);
        // Uses the parent's matrix of this same pass, so parents must come before their children
        // in the file's node list. A world-space node ignores its parent.
        if (source.parent && !source.worldSpace)
            node.matrix = node.matrix * m_nodes[*source.parent].matrix;
    }
}

void CNodePose::Skin(const SmrPart& source, const Part& part, std::span<NodeMeshVertex> out) const
{
    // Supplies normals, texture coordinates and the positions of vertices that no binding moves.
    std::copy(source.vertices.begin(), source.vertices.end(), out.begin());
    // Runs through all influences once, in step with the skinned vertices, and is never reset
    // between them.
    auto influence = part.influences.begin();
    for (const SkinnedVertex& skinned : part.skinned)
    {
        // Taken from the source and not from `out`, so a vertex that is bound twice is not moved
        // twice.
        const CVector3& rest = source.vertices[skinned.vertex].position;
        CVector3 position{};
        for (size_t i = 0; i < skinned.influenceCount; ++i, ++influence)
            position += Vec3TransformPoint(rest, m_bones[influence->bone].skinMatrix) * influence->weight;
        out[skinned.vertex].position = position;
    }
}
