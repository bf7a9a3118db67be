#include "benchmarks/support/Target.h"
#include "client/engine/character/mesh/Skinning.h"
#include "client/engine/graphics/buffer/BufferPool.h"
#include "tests/support/graphics/TestDevice.h"

#include <cstring>

namespace
{
constexpr size_t kVertexCount = 6000;
constexpr int kBoneCount = 30;

/// A skin's worth of vertices spread over its bones, as a character's are.
std::vector<SkinVertex> MakeVertices()
{
    std::vector<SkinVertex> vertices(kVertexCount);
    for (size_t index = 0; index < vertices.size(); ++index)
    {
        SkinVertex& vertex = vertices[index];
        const float f = static_cast<float>(index);
        vertex.position = {std::sin(f) * 30, f * 0.03f, std::cos(f) * 30};
        vertex.normal = vertex.position.GetNormalized();
        vertex.tangent = kAxisY;
        vertex.uv = {f / kVertexCount, 0.5f};
        vertex.weight = static_cast<float>(index % 11) / 10;
        vertex.bones = {static_cast<uint8_t>(index % kBoneCount), static_cast<uint8_t>((index / 7) % kBoneCount)};
        vertex.lastDetailLevel = 3;
    }
    return vertices;
}

std::vector<CMatrix> MakeBones()
{
    std::vector<CMatrix> bones;
    for (int bone = 0; bone < kBoneCount; ++bone)
        bones.push_back(MatrixRotationY(bone * 0.1f) * MatrixTranslation({0, bone * 5.0f, 0}));
    return bones;
}

/// The skin's own path: its dynamic vertex buffer, locked for each frame.
class CSkinTarget
{
public:
    CSkinTarget() : m_buffer(m_device.BufferPool().GetVertexBuffer(kVertexCount * sizeof(NormalVertex))) {}

    template <class Write>
    void Frame(Write&& write)
    {
        const CVertexLock<NormalVertex> lock(m_buffer.get(), kVertexCount);
        write(lock.Elements().data());
    }

private:
    test::CTestDevice m_device;
    PooledVertexBuffer m_buffer;
};

void Skinning(benchmark::State& state)
{
    CSkinTarget target;
    const std::vector<SkinVertex> vertices = MakeVertices();
    const std::vector<CMatrix> bones = MakeBones();
    for (auto _ : state)
    {
        target.Frame([&](NormalVertex* out) {
            SkinBounds bounds;
            SkinVertices<NormalVertex>(vertices, bones, 1.0f, out, bounds);
            benchmark::DoNotOptimize(bounds);
        });
    }
}

void CopyingVertices(benchmark::State& state)
{
    CSkinTarget target;
    const std::vector<NormalVertex> skinned(kVertexCount);
    for (auto _ : state)
        target.Frame([&](NormalVertex* out) { std::memcpy(out, skinned.data(), kVertexCount * sizeof(NormalVertex)); });
}
} // namespace

BENCHMARK(Skinning);
BENCHMARK(CopyingVertices);
const bench::Target kSkinning("Skinning against a memcpy of its output vertices into the same locked buffer",
                              bench::Ratio("Skinning", "CopyingVertices"), 9.5);
