#pragma once

#include "client/engine/graphics/format/MeshVertex.h"
#include "common/base/Bytes.h"
#include "common/base/math/Matrix.h"
#include "common/base/math/Quaternion.h"

#include <optional>
#include <string>
#include <vector>

template <typename Value>
struct SmrKey
{
    int32_t time = 0;
    Value value{};
};

/// Empty when the track is absent.
template <typename Value>
using SmrTrack = std::vector<SmrKey<Value>>;

struct SmrTransform
{
    CVector3 translation;
    CVector3 scale{1, 1, 1};
    CQuaternion rotation;
    CQuaternion scaleAxis; ///< The frame in which `scale` applies.
    float uniformScale = 1;
};

struct SmrKeyframes
{
    SmrTrack<CVector3> position;
    SmrTrack<CQuaternion> rotation;
    SmrTrack<CVector3> scale;
    SmrTrack<float> visibility;
    SmrTrack<SmrTransform> transform; ///< When present, takes the place of position, rotation and scale.
};

struct SmrBoneWeight
{
    std::string bone;
    float weight = 1;
};

/// Ties a vertex to bones. `part` selects, among the parts attached to the skin's node, those with that texture index.
struct SmrBinding
{
    int32_t part = 0;
    int32_t vertex = 0;
    std::vector<SmrBoneWeight> bones;
};

struct SmrSkin
{
    std::vector<SmrBinding> rigid; ///< Each with exactly one bone.
    std::vector<SmrBinding> weighted;
};

struct SmrNode
{
    std::string name;
    std::optional<size_t> parent;
    bool worldSpace = false; ///< The node's animation is not relative to its parent.
    SmrTransform rest;       ///< Stands in for missing tracks.
    CMatrix bind;
    std::optional<SmrKeyframes> keyframes;
    std::optional<SmrSkin> skin;
};

struct SmrMorphTarget
{
    std::string name;
    std::vector<CVector3> deltas;
    std::vector<int32_t> vertices; ///< In step with `deltas`.
};

struct SmrPart
{
    std::string name; ///< Names the node to attach to; its capital letters C, W, Z and K are drawing flags.
    int32_t texture = 0;
    std::vector<uint16_t> indices;
    std::vector<NodeMeshVertex> vertices;
    SmrTrack<std::vector<NodeMeshVertex>> morphKeys;
    std::optional<std::vector<SmrMorphTarget>> morphTargets;

    bool FacesCamera() const { return HasLetter('C'); }
    bool IsTwoSided() const { return HasLetter('W'); }
    bool WritesDepth() const { return !HasLetter('Z'); }
    bool TestsDepth() const { return !HasLetter('K'); }
    bool HasLetter(char letter) const { return name.find(letter) != std::string::npos; }
};

/// An animated effect mesh. Texture, triangle and morph-target indices have been checked; skin bindings that name no
/// vertex or bone are legal and have no effect.
struct SmrFile
{
    int32_t startTime = 0;
    int32_t endTime = 0;
    std::vector<std::string> textures;
    std::vector<SmrPart> parts;
    std::vector<SmrNode> nodes; ///< Depth first from the root, so that a parent precedes its children.
};

enum class SmrSection : int32_t
{
    Textures = 1,
    Parts = 2,
    Nodes = 3,
};

constexpr int kMaxSmrTreeDepth = 128;

/// Nothing for a damaged file.
std::optional<SmrFile> ParseSmr(ByteView bytes);
