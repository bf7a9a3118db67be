/*
 * Reads a mesh from bytes into blocks of vertices and indices plus the objects that draw from
 * them. ParseV3S reads the header and texture names, then lets the kind choose between one block
 * per object and one block shared by all objects. The helpers hand no result back about damage: a
 * failed read or check stays in the CByteReader, and ParseV3S asks it at the end before it lets
 * the file out.
 */
#include "client/engine/graphics/format/V3SFile.h"

#include "client/engine/graphics/format/MeshRecords.h"

namespace
{
constexpr size_t kObjectHeaderSize = kMeshNameSize + 3 * sizeof(int32_t);

template <typename Vertex>
MeshBlock ReadBlock(CByteReader& in, int32_t vertexCount, int32_t triangleCount)
{
    std::vector<Vertex> vertices = TakeSpareVertices<Vertex>(in.Count(vertexCount, sizeof(Vertex)));
    in.Fill(std::span<Vertex>(vertices));
    // The product is taken in 64 bits: 1,000,000,000 triangles give 3,000,000,000 indices, which
    // would overflow an int32_t.
    std::vector<uint16_t> indices = in.Vector<uint16_t>(int64_t{3} * triangleCount);
    in.Require(AreIndicesBelow(indices, vertices.size()));
    return {std::move(vertices), std::move(indices)};
}

template <typename Vertex>
MeshBox BoxAround(const std::vector<MeshBlock>& blocks)
{
    // The box starts at the first vertex and not at zero, so that a mesh far from the origin does
    // not get a box stretched to it.
    std::optional<MeshBox> box;
    for (const MeshBlock& block : blocks)
    {
        for (const Vertex& vertex : std::get<std::vector<Vertex>>(block.vertices))
        {
            if (!box)
                box = MeshBox{vertex.position, vertex.position};
            box->Include(vertex.position);
        }
    }
    return box.value_or(MeshBox{});
}

template <typename Vertex>
void ReadSeparateObjects(CByteReader& in, int32_t objectCount, V3SFile& file)
{
    const size_t count = in.Count(objectCount, kObjectHeaderSize);
    for (uint32_t i = 0; i < count && in.Ok(); ++i)
    {
        ReadMeshName(in);
        const int32_t material = in.I32();
        const int32_t vertexCount = in.I32();
        const int32_t triangleCount = in.I32();
        file.blocks.push_back(ReadBlock<Vertex>(in, vertexCount, triangleCount));
        // A negative material turns into a huge number here (-1 into 4294967295), which the
        // material check in ParseV3S then refuses.
        file.objects.push_back({.material = static_cast<uint32_t>(material),
                                .block = i,
                                .vertexCount = static_cast<uint32_t>(vertexCount),
                                .triangleCount = static_cast<uint32_t>(triangleCount)});
    }
    file.box = BoxAround<Vertex>(file.blocks);
}

void ReadSharedObjects(CByteReader& in, int32_t objectCount, V3SFile& file)
{
    // The maximum is stored before the minimum.
    file.box.maximum = in.Value<CVector3>();
    file.box.minimum = in.Value<CVector3>();
    const int32_t vertexTotal = in.I32();
    const int32_t triangleTotal = in.I32();
    const auto triangleCounts = in.Vector<uint32_t>(objectCount);
    const auto vertexCounts = in.Vector<uint32_t>(objectCount);
    const auto materials = in.Vector<uint32_t>(objectCount);
    file.blocks.push_back(ReadBlock<TangentMeshVertex>(in, vertexTotal, triangleTotal));
    // The loop indexes three arrays by the size of one, so it must not run after a failed read.
    if (!in.Ok())
        return;

    uint32_t firstVertex = 0;
    uint32_t firstTriangle = 0;
    for (size_t i = 0; i < materials.size(); ++i)
    {
        // Each run is compared with what is left, since a sum of two large counts could wrap. With
        // 10 vertices in total and 6 taken, a count of 5 is more than the remaining 4 and fails.
        if (vertexCounts[i] > vertexTotal - firstVertex || triangleCounts[i] > triangleTotal - firstTriangle)
            return in.Fail();
        file.objects.push_back({materials[i], 0, firstVertex, vertexCounts[i], firstTriangle, triangleCounts[i]});
        firstVertex += vertexCounts[i];
        firstTriangle += triangleCounts[i];
    }
}
} // namespace

std::optional<V3SKind> ReadV3SKind(ByteView bytes)
{
    CByteReader in(bytes);
    in.Skip(2 * sizeof(int32_t));
    const auto kind = in.Value<V3SKind>();
    return in.Ok() ? std::optional(kind) : std::nullopt;
}

std::optional<V3SFile> ParseV3S(ByteView bytes)
{
    CByteReader in(bytes);
    const int32_t objectCount = in.I32();
    const int32_t materialCount = in.I32();

    V3SFile file;
    file.kind = in.Value<V3SKind>();
    file.textures = ReadMeshNames(in, materialCount);
    switch (file.kind)
    {
    case V3SKind::Prelit:
        ReadSeparateObjects<PrelitMeshVertex>(in, objectCount, file);
        break;
    case V3SKind::Normal:
        ReadSeparateObjects<NormalMeshVertex>(in, objectCount, file);
        break;
    case V3SKind::Shared:
        ReadSharedObjects(in, objectCount, file);
        break;
    default:
        return std::nullopt;
    }

    // This also covers a file without textures, which may then have no objects either.
    const auto hasMaterial = [&](const V3SObject& object) { return object.material < file.textures.size(); };
    if (!in.Ok() || !std::all_of(file.objects.begin(), file.objects.end(), hasMaterial))
        return std::nullopt;
    return file;
}
