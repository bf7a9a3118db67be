/*
 * Serialises a mesh with its textures into one of several layouts chosen by `kind`. Textures are
 * first gathered into a list without repeats, and parts refer to them by index. The shared kind
 * merges the parts into one block with common vertices and indices, while the other kinds write
 * each part as a record of its own. All of them send their vertices through WriteVertices, which
 * picks the vertex format.
 */
#include "tools/sample/writers/V3SWriter.h"

#include "client/engine/graphics/format/MeshRecords.h"
#include "common/base/ByteWriter.h"

#include <stdexcept>

namespace sample
{
namespace
{
// `ofPart` runs parallel to the parts of the mesh, and each value is an index into `textures`.
struct Materials
{
    std::vector<std::string> textures;
    std::vector<int32_t> ofPart;
};

Materials CollectMaterials(const Mesh& mesh)
{
    Materials materials;
    for (const MeshPart& part : mesh)
    {
        const auto found = std::find(materials.textures.begin(), materials.textures.end(), part.texture);
        // For a new texture the search stops at the end, whose distance from the start is the
        // index that the texture gets once appended. Parts with grass, stone and grass get 0, 1
        // and 0. The append comes last because it can invalidate `found`.
        materials.ofPart.push_back(static_cast<int32_t>(found - materials.textures.begin()));
        if (found == materials.textures.end())
            materials.textures.push_back(part.texture);
    }
    return materials;
}

void WriteVertices(CByteWriter& out, const MeshPart& part, V3SKind kind, const LightmapMapping& lightmap)
{
    for (const MeshVertex& vertex : part.vertices)
    {
        // Without a mapping, the lightmap reuses the ordinary texture coordinates.
        const MeshUv lightmapUv = lightmap ? lightmap(vertex) : vertex.uv;
        // Perpendicular to both the normal and the Y axis; only the format in the last branch
        // stores it.
        const CVector3 tangent = Vec3Cross(vertex.normal, kAxisY).GetNormalized();
        if (kind == V3SKind::Prelit)
            out.Value(PrelitMeshVertex{vertex.position, vertex.color, 0, vertex.uv, lightmapUv});
        else if (kind == V3SKind::Normal)
            out.Value(NormalMeshVertex{vertex.position, vertex.normal, 0, vertex.uv});
        else
            out.Value(TangentMeshVertex{vertex.position, vertex.normal, vertex.uv, lightmapUv, tangent});
    }
}

void WriteSharedObjects(CByteWriter& out, const Mesh& mesh, const Materials& materials, const LightmapMapping& lightmap)
{
    std::vector<uint32_t> triangleCounts;
    std::vector<uint32_t> vertexCounts;
    std::vector<uint16_t> indices;
    size_t vertexTotal = 0;
    for (const MeshPart& part : mesh)
    {
        triangleCounts.push_back(part.indices.size() / 3);
        vertexCounts.push_back(part.vertices.size());
        // Indices count from the start of their own part, so they are shifted past the vertices of
        // earlier parts. After a part of 100 vertices, index 5 becomes 105.
        for (const uint16_t index : part.indices)
            indices.push_back(static_cast<uint16_t>(vertexTotal + index));
        vertexTotal += part.vertices.size();
    }
    // A 16-bit index reaches 65535, so 65536 vertices still fit. With more, the indices gathered
    // above may have wrapped, so the check comes before any of the block is written.
    if (vertexTotal > UINT16_MAX + 1)
        throw std::length_error("too many vertices for one shared block");

    const MeshBox box = BoxOf(mesh);
    // The maximum corner goes first, then the minimum. The totals precede the counts for each
    // part, which let a reader divide the merged block again.
    out.Value(box.maximum).Value(box.minimum).U32(vertexTotal).U32(indices.size() / 3);
    out.Values(triangleCounts).Values(vertexCounts).Values(materials.ofPart);
    for (const MeshPart& part : mesh)
        WriteVertices(out, part, V3SKind::Shared, lightmap);
    out.Values(indices);
}
} // namespace

Bytes WriteV3S(const Mesh& mesh, V3SKind kind, const LightmapMapping& lightmap)
{
    const Materials materials = CollectMaterials(mesh);
    CByteWriter out;
    out.U32(mesh.size()).U32(materials.textures.size()).Value(kind);
    for (const std::string& texture : materials.textures)
        out.FixedText(texture, kMeshNameSize);

    // The shared block carries no part names, and its indices follow all of the vertices.
    if (kind == V3SKind::Shared)
    {
        WriteSharedObjects(out, mesh, materials, lightmap);
        return out.Take();
    }
    for (size_t i = 0; i < mesh.size(); ++i)
    {
        const MeshPart& part = mesh[i];
        out.FixedText(part.name, kMeshNameSize)
            .I32(materials.ofPart[i])
            .U32(part.vertices.size())
            .U32(part.indices.size() / 3);
        WriteVertices(out, part, kind, lightmap);
        // Here the indices stay relative to the part, because its own vertices come just before
        // them.
        out.Values(part.indices);
    }
    return out.Take();
}
} // namespace sample
