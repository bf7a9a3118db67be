#pragma once

#include "client/engine/graphics/format/MeshBox.h"
#include "client/engine/graphics/format/MeshVertex.h"
#include "common/base/Bytes.h"
#include "common/base/ThreadScratch.h"

#include <optional>
#include <string>
#include <utility>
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

/// The memory of the last vertices of one layout that were given back on this thread, which the next vertices of that
/// layout that are parsed or converted take: a large mesh's vertices would otherwise have fresh pages from the system
/// each time. It is the thread's scratch (CThreadScratch).
template <typename Vertex>
struct SpareVertices
{
    std::vector<Vertex> memory;
};

/// Gives the vertices' memory to their layout's spare, where it is larger than what the spare holds.
template <typename Vertex>
void GiveBackVertices(std::vector<Vertex>& vertices)
{
    std::vector<Vertex>& spare = CThreadScratch::Get<SpareVertices<Vertex>>().memory;
    if (vertices.capacity() > spare.capacity())
        spare.swap(vertices);
}

/// `count` vertices of value-initialised layout, in the spare's memory where it is large enough.
template <typename Vertex>
std::vector<Vertex> TakeSpareVertices(size_t count)
{
    std::vector<Vertex> vertices = std::exchange(CThreadScratch::Get<SpareVertices<Vertex>>().memory, {});
    vertices.assign(count, Vertex{});
    return vertices;
}
