#pragma once

#include "client/engine/graphics/format/SmrFile.h"

#include <string_view>

/// A node mesh at one moment of its animation: the matrices of its nodes and the vertices of its parts, which are
/// written wherever the caller wants them, so that they go straight into a vertex buffer.
/// Nothing accumulates from one `Update` to the next, and neither `Update` nor `WriteVertices` allocates.
class CNodePose
{
public:
    struct Node
    {
        CMatrix matrix; ///< Into the mesh's space.
        float visibility = 1;
    };

    CNodePose() = default;
    explicit CNodePose(SmrFile file);

    /// Poses the mesh for a time in key units. False when it already stood so.
    bool Update(float time);

    /// The weights of all morph targets start at 0.
    void SetTargetWeight(size_t part, size_t target, float weight);

    /// The first node of that name, depth first from the root.
    std::optional<size_t> FindNode(std::string_view name) const;

    const SmrFile& File() const { return m_file; }
    const Node& GetNode(size_t node) const { return m_nodes[node]; }

    std::optional<size_t> NodeOfPart(size_t part) const { return m_parts[part].node; }

    /// The part's vertices as the mesh stands, into `out`, which has a place for each vertex of the part. Before the
    /// first `Update` they are the file's.
    void WriteVertices(size_t part, std::span<NodeMeshVertex> out) const;
    std::vector<NodeMeshVertex> Vertices(size_t part) const;

    /// Whether the part's vertices change with the pose.
    bool IsDeformed(size_t part) const;

private:
    struct Influence
    {
        size_t bone;
        float weight;
    };

    struct SkinnedVertex
    {
        size_t vertex;
        size_t influenceCount; ///< Its share of the part's influences, which follow each other in vertex order.
    };

    struct Part
    {
        std::optional<size_t> node;
        std::vector<SkinnedVertex> skinned;
        std::vector<Influence> influences;
        std::vector<float> targetWeights;
    };

    struct Bone
    {
        size_t node;
        CMatrix inverseBind;
        CMatrix skinMatrix;
    };

    void BindSkin(const SmrPart& source, const SmrSkin& skin, Part& part);
    std::optional<size_t> FindOrAddBone(std::string_view name);
    void UpdateNodes(float time);
    void Skin(const SmrPart& source, const Part& part, std::span<NodeMeshVertex> out) const;

    SmrFile m_file;
    std::vector<Node> m_nodes;
    std::vector<Part> m_parts;
    std::vector<Bone> m_bones;
    std::optional<float> m_posedTime;
};
