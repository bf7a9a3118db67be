#include "client/engine/graphics/format/MeshNormals.h"

#include <bit>
#include <limits>

namespace
{
constexpr float kSmoothingCosine = 0.5f;
constexpr float kAnyAngle = -std::numeric_limits<float>::infinity();
constexpr uint32_t kNoVertex = std::numeric_limits<uint32_t>::max();

uint32_t HashPosition(const CVector3& position)
{
    uint64_t hash = 0;
    // Adding zero turns -0 into +0, which compare equal and so must hash alike.
    for (const float coordinate : {position.x, position.y, position.z})
        hash = (std::rotl(hash, 32) ^ std::bit_cast<uint32_t>(coordinate + 0.0f)) * 0x9E3779B97F4A7C15u;
    return static_cast<uint32_t>(hash >> 32);
}

/// Chains of the vertices that share a position, each in ascending order, and the table that finds them.
struct PositionChains
{
    std::vector<uint32_t> first;
    std::vector<uint32_t> next;
    std::vector<uint32_t> lastOfChain;
};

/// The memory of smoothing, which serves each mesh that this thread smooths: the chains, and each chain's first vertex
/// and the one that it has come to.
struct SmoothingScratch
{
    PositionChains chains;
    std::vector<uint32_t> firsts;
    std::vector<uint32_t> cursors;
};

template <typename Vertex>
void ChainByPosition(const std::vector<Vertex>& vertices, PositionChains& chains)
{
    chains.first.clear();
    chains.next.assign(vertices.size(), kNoVertex);
    chains.lastOfChain.assign(std::bit_ceil(2 * vertices.size()), kNoVertex);
    std::vector<uint32_t>& lastOfChain = chains.lastOfChain;
    const size_t mask = lastOfChain.size() - 1;
    for (uint32_t i = 0; i < vertices.size(); ++i)
    {
        size_t slot = HashPosition(vertices[i].position) & mask;
        while (lastOfChain[slot] != kNoVertex && vertices[lastOfChain[slot]].position != vertices[i].position)
            slot = (slot + 1) & mask;

        if (lastOfChain[slot] == kNoVertex)
            chains.first.push_back(i);
        else
            chains.next[lastOfChain[slot]] = i;
        lastOfChain[slot] = i;
    }
}

/// Order matters within a chain: later vertices see the normals that earlier ones have already averaged. Chains share
/// no vertex, so they are taken a vertex at a time in turn: each step of a chain waits for the last one's square root
/// and division, and a step of another chain can run meanwhile.
template <typename Vertex>
void Smooth(std::vector<Vertex>& vertices, float minimumCosine)
{
    SmoothingScratch& scratch = CThreadScratch::Get<SmoothingScratch>();
    const PositionChains& chains = scratch.chains;
    ChainByPosition(vertices, scratch.chains);
    std::vector<uint32_t>& firsts = scratch.firsts;
    std::vector<uint32_t>& cursors = scratch.cursors;
    firsts = chains.first;
    cursors = chains.first;
    while (!cursors.empty())
    {
        size_t kept = 0;
        for (size_t c = 0; c < cursors.size(); ++c)
        {
            const uint32_t first = firsts[c];
            const uint32_t i = cursors[c];
            // Adding zero leaves the sum as it is: it starts at +0 and so is never -0.
            CVector3 sum{};
            for (uint32_t k = first; k != kNoVertex; k = chains.next[k])
                sum +=
                    Vec3Dot(vertices[i].normal, vertices[k].normal) >= minimumCosine ? vertices[k].normal : CVector3{};
            const CVector3 reference = vertices[i].normal;
            const CVector3 normal = sum.GetNormalized();
            for (uint32_t k = first; k != kNoVertex; k = chains.next[k])
            {
                if (Vec3Dot(reference, vertices[k].normal) >= minimumCosine)
                    vertices[k].normal = normal;
            }
            if (const uint32_t next = chains.next[i]; next != kNoVertex)
            {
                firsts[kept] = first;
                cursors[kept++] = next;
            }
        }
        cursors.resize(kept);
    }
}

template <typename Vertex, typename Refine>
void Convert(V3SFile& mesh, Refine refine)
{
    for (MeshBlock& block : mesh.blocks)
    {
        if (auto* source = std::get_if<std::vector<PrelitMeshVertex>>(&block.vertices))
        {
            std::vector<Vertex> vertices = TakeSpareVertices<Vertex>(source->size());
            WriteFaceNormals<Vertex>(*source, block.indices, vertices);
            refine(vertices);
            GiveBackVertices(*source);
            block.vertices = std::move(vertices);
        }
    }
}
} // namespace

template <typename Vertex>
void WriteFaceNormals(std::span<const PrelitMeshVertex> source, std::span<const uint16_t> indices,
                      std::span<Vertex> vertices)
{
    for (size_t i = 0; i < source.size(); ++i)
    {
        vertices[i].position = source[i].position;
        vertices[i].uv = source[i].uv;
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        Vertex& a = vertices[indices[i]];
        Vertex& b = vertices[indices[i + 1]];
        Vertex& c = vertices[indices[i + 2]];
        a.normal = b.normal = c.normal = Vec3Cross(b.position - a.position, c.position - b.position).GetNormalized();
    }
}

template void WriteFaceNormals<NormalMeshVertex>(std::span<const PrelitMeshVertex>, std::span<const uint16_t>,
                                                 std::span<NormalMeshVertex>);
template void WriteFaceNormals<SwayMeshVertex>(std::span<const PrelitMeshVertex>, std::span<const uint16_t>,
                                               std::span<SwayMeshVertex>);

void ConvertToFaceNormals(V3SFile& mesh)
{
    Convert<NormalMeshVertex>(mesh, [](std::vector<NormalMeshVertex>&) {});
}

void ConvertToSmoothNormals(V3SFile& mesh)
{
    Convert<NormalMeshVertex>(mesh,
                              [](std::vector<NormalMeshVertex>& vertices) { Smooth(vertices, kSmoothingCosine); });
}

void ReleaseConvertedBlocks(V3SFile& mesh)
{
    for (MeshBlock& block : mesh.blocks)
    {
        if (auto* vertices = std::get_if<std::vector<NormalMeshVertex>>(&block.vertices))
            GiveBackVertices(*vertices);
        else if (auto* vertices = std::get_if<std::vector<SwayMeshVertex>>(&block.vertices))
            GiveBackVertices(*vertices);
    }
    mesh.blocks.clear();
}

void ConvertToSwayVertices(V3SFile& mesh)
{
    const float lowest = mesh.box.minimum.y;
    const float height = mesh.box.maximum.y - lowest;
    Convert<SwayMeshVertex>(mesh, [=](std::vector<SwayMeshVertex>& vertices) {
        for (SwayMeshVertex& vertex : vertices)
        {
            const float rise = height > 0 ? (vertex.position.y - lowest) / height : 0;
            vertex.weight = rise * rise;
        }
        Smooth(vertices, kAnyAngle);
    });
}
