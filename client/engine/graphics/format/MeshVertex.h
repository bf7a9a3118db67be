/*
 * Ties each vertex struct to its Direct3D format code through `kFormat`, so that templates can get
 * the code from the type. The member order must follow the order that the code prescribes.
 */
#pragma once

#include "common/base/math/Vector3.h"

#include <cstdint>

/// Direct3D flexible vertex formats of the meshes. The structs below are their layouts, on disk and on the device.
enum class MeshVertexFormat : uint32_t
{
    None = 0,
    Prelit = 706,
    Normal = 402,
    Sway = 278,
    Tangent = 1049362,
    Node = 274,
};

struct MeshUv
{
    float u = 0;
    float v = 0;
};

struct PrelitMeshVertex
{
    static constexpr MeshVertexFormat kFormat = MeshVertexFormat::Prelit;

    CVector3 position;
    uint32_t diffuse = 0;
    uint32_t specular = 0;
    MeshUv uv;
    MeshUv lightmapUv;
};

struct NormalMeshVertex
{
    static constexpr MeshVertexFormat kFormat = MeshVertexFormat::Normal;

    CVector3 position;
    CVector3 normal;
    uint32_t specular = 0;
    MeshUv uv;
};

struct SwayMeshVertex
{
    static constexpr MeshVertexFormat kFormat = MeshVertexFormat::Sway;

    CVector3 position;
    // Blend weights come right after the position in a flexible vertex format, hence its place
    // before the normal.
    float weight = 0; ///< Share of the sway matrix in the vertex blend.
    CVector3 normal;
    MeshUv uv;
};

struct TangentMeshVertex
{
    static constexpr MeshVertexFormat kFormat = MeshVertexFormat::Tangent;

    CVector3 position;
    CVector3 normal;
    MeshUv uv;
    MeshUv lightmapUv;
    // Passed to the device as a third texture coordinate set, of three floats.
    CVector3 tangent;
};

struct NodeMeshVertex
{
    static constexpr MeshVertexFormat kFormat = MeshVertexFormat::Node;

    CVector3 position;
    CVector3 normal;
    MeshUv uv;
};

// Equal sizes don't make these three interchangeable: their members sit at different offsets.
static_assert(sizeof(PrelitMeshVertex) == 36 && sizeof(NormalMeshVertex) == 36 && sizeof(SwayMeshVertex) == 36);
static_assert(sizeof(TangentMeshVertex) == 52 && sizeof(NodeMeshVertex) == 32);
