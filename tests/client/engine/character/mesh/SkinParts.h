#pragma once

#include "client/engine/character/mesh/MeshPartRequest.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/CharacterMeshWriter.h"

#include <memory>

namespace test
{
/// A part of `vertexCount` vertices on the bones 0 and 1, whose level-0 list has `indexCount` indices over them.
inline SkinPartFile MakePart(int16_t slot, size_t vertexCount, size_t indexCount)
{
    SkinPartFile part{.slot = slot, .vertices = std::vector<SkinVertex>(vertexCount)};
    for (size_t vertex = 0; vertex < vertexCount; ++vertex)
    {
        part.vertices[vertex].position = {static_cast<float>(vertex), 0, 0};
        part.vertices[vertex].weight = 1;
        part.vertices[vertex].bones = {0, 1};
        part.vertices[vertex].lastDetailLevel = 3;
    }
    for (size_t index = 0; index < indexCount; ++index)
        part.indices[0].push_back(static_cast<uint16_t>(index % vertexCount));
    return part;
}

/// A square of two triangles, facing -z, from `low` to `high` on the plane z = 0, on the bones 0 and 1.
inline SkinPartFile MakeSquare(int16_t slot, CVector2 low, CVector2 high, float weight = 1)
{
    SkinPartFile part{.slot = slot};
    const CVector2 corners[4] = {low, {low.x, high.y}, {high.x, low.y}, high};
    for (const CVector2& corner : corners)
    {
        SkinVertex vertex{.position = {corner.x, corner.y, 0}, .weight = weight, .bones = {0, 1}};
        vertex.normal = {0, 0, -1};
        vertex.uv = {corner.x > low.x ? 1.0f : 0.0f, corner.y > low.y ? 0.0f : 1.0f};
        vertex.lastDetailLevel = 3;
        part.vertices.push_back(vertex);
    }
    for (std::vector<uint16_t>& level : part.indices)
        level = {0, 1, 2, 2, 1, 3};
    return part;
}

/// A request whose file has been read and finished at once, as the loader would.
inline std::unique_ptr<CY3DMeshPartRequest> LoadPart(const CTempFolder& folder, std::string_view name,
                                                     const SkinPartFile& part)
{
    auto request = std::make_unique<CY3DMeshPartRequest>(folder.Write(name, sample::WriteSkinPart(part)));
    request->ReadFile();
    request->Parse();
    request->Complete();
    return request;
}
} // namespace test
