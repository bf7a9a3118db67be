#pragma once

#include "client/engine/graphics/format/SmrFile.h"

#include <string_view>

/// A node mesh at one moment of its animation: the matrices of its nodes and the vertices of its parts.
/// Nothing accumulates from one `Update` to the next, and `Update` does not allocate.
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
    std::span<const NodeMeshVertex> Vertices(size_t part) const { return m_parts[part].vertices; }

    /// Whether `Update` rewrites the part's vertices.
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
        std::vector<NodeMeshVertex> vertices;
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
    void Skin(const SmrPart& source, Part& part) const;

    SmrFile m_file;
    std::vector<Node> m_nodes;
    std::vector<Part> m_parts;
    std::vector<Bone> m_bones;
    std::optional<float> m_posedTime;
};
