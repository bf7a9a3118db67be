#pragma once

#include "client/engine/graphics/format/MeshBox.h"
#include "client/engine/graphics/format/MeshVertex.h"
#include "common/base/Bytes.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class V3SKind : int32_t
{
    Prelit = 0, ///< Every object has its own `PrelitMeshVertex` block.
    Shared = 1, ///< All objects draw from one `TangentMeshVertex` block.
    Normal = 3, ///< Every object has its own `NormalMeshVertex` block.
};

using MeshVertices = std::variant<std::vector<PrelitMeshVertex>, std::vector<NormalMeshVertex>,
                                  std::vector<SwayMeshVertex>, std::vector<TangentMeshVertex>>;

/// The contents of one vertex buffer and its index buffer.
struct MeshBlock
{
    MeshVertices vertices;
    std::vector<uint16_t> indices;
};

/// A run of triangles with one material.
struct V3SObject
{
    uint32_t material = 0;
    uint32_t block = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstTriangle = 0;
    uint32_t triangleCount = 0;
};

/// A static mesh. Every index in it has been checked against what it indexes.
struct V3SFile
{
    V3SKind kind = V3SKind::Prelit;
    std::vector<std::string> textures; ///< One per material; an empty name means no texture.
    std::vector<MeshBlock> blocks;
    std::vector<V3SObject> objects;
    MeshBox box; ///< As stored for the shared kind, else around all vertices (zero without any).
};

/// The kind that the header names, known or not.
std::optional<V3SKind> ReadV3SKind(ByteView bytes);

/// Nothing for a damaged file or an unknown kind.
std::optional<V3SFile> ParseV3S(ByteView bytes);
