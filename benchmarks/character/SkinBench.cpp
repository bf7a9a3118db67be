#include "benchmarks/crowd/DeviceClock.h"
#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/character/mesh/Skinning.h"
#include "client/engine/graphics/buffer/BufferLock.h"
#include "client/engine/graphics/buffer/BufferPool.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "tests/support/graphics/TestDevice.h"

#include <cstdio>
#include <span>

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

/// A dynamic vertex buffer of the skin's size, locked for each frame as the skin locks its own when it rewrites every
/// part. The lock gives room that stays in memory (DeviceClock.h), and the time inside the device's calls is left out:
/// what is timed is the writing into the locked bytes alone.
class CSkinTarget
{
public:
    CSkinTarget() : m_buffer(m_device.BufferPool().GetVertexBuffer(kVertexCount * sizeof(NormalVertex)))
    {
        bench::TimeDeviceCalls(BaseGraphicsLayer::GetDriverDevice());
        bench::LockIntoRoom(true);
    }
    ~CSkinTarget() { bench::LockIntoRoom(false); }

    CSkinTarget(const CSkinTarget&) = delete;
    CSkinTarget& operator=(const CSkinTarget&) = delete;

    /// The seconds that `write` took of a frame, outside the lock and the unlock.
    template <class Write>
    double Frame(Write&& write)
    {
        const bench::DeviceTime before = bench::DeviceTimeSoFar();
        const int64_t intoRoomBefore = bench::IdleCallsSoFar();
        const double start = bench::ClockSeconds();
        {
            const CVertexLock<NormalVertex> lock(m_buffer.get(), kVertexCount, D3DLOCK_DISCARD);
            if (lock)
                write(lock.Elements().data());
            m_written &= static_cast<bool>(lock);
        }
        const double seconds = bench::ClockSeconds() - start;
        const bench::DeviceTime after = bench::DeviceTimeSoFar();
        m_intoRoom &= bench::IdleCallsSoFar() > intoRoomBefore;
        return seconds - (after.seconds - before.seconds);
    }

    /// Whether every frame locked the buffer, into the room that stays in memory.
    bool Sound() const { return m_written && m_intoRoom; }

private:
    test::CTestDevice m_device;
    PooledVertexBuffer m_buffer;
    bool m_written = true;
    bool m_intoRoom = true;
};

/// The skin's work written plainly, one value at a time: for each vertex, the blend of its two bones' matrices by its
/// weight, its position (scaled) and normal moved by the blend and its texture place copied into the locked buffer,
/// and the bounds widened by the position.
void SkinBare(std::span<const SkinVertex> vertices, std::span<const CMatrix> bones, float scale, NormalVertex* out,
              SkinBounds& bounds)
{
    for (const SkinVertex& vertex : vertices)
    {
        const CMatrix& a = bones[vertex.bones[0]];
        const CMatrix& b = bones[vertex.bones[1]];
        float blend[4][3];
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 3; ++column)
                blend[row][column] = b.m[row][column] + vertex.weight * (a.m[row][column] - b.m[row][column]);
        }
        const auto move = [&](const CVector3& v, float w) {
            return CVector3{v.x * blend[0][0] + v.y * blend[1][0] + v.z * blend[2][0] + w * blend[3][0],
                            v.x * blend[0][1] + v.y * blend[1][1] + v.z * blend[2][1] + w * blend[3][1],
                            v.x * blend[0][2] + v.y * blend[1][2] + v.z * blend[2][2] + w * blend[3][2]};
        };
        out->position = move(vertex.position, 1) * scale;
        out->normal = move(vertex.normal, 0);
        out->u = vertex.uv.x;
        out->v = vertex.uv.y;
        bounds.Add(out->position);
        ++out;
    }
}

/// The skin and its floor take turns, each round's skinning held against the floor beside it (see `TimeInTurn`): both
/// read the same vertices and bones and write the same moved vertices into the same locked buffer, the skin as the
/// client does it and the floor in a plain loop (`SkinBare`), so that the machine's load on the memory falls on both.
void Skinning(benchmark::State& state)
{
    CSkinTarget target;
    const std::vector<SkinVertex> vertices = MakeVertices();
    const std::vector<CMatrix> bones = MakeBones();
    const auto skin = [&](NormalVertex* out) {
        SkinBounds bounds;
        SkinVertices<NormalVertex>(vertices, bones, 1.0f, out, bounds);
        benchmark::DoNotOptimize(bounds);
    };
    const auto bare = [&](NormalVertex* out) {
        SkinBounds bounds;
        SkinBare(vertices, bones, 1.0f, out, bounds);
        benchmark::DoNotOptimize(bounds);
    };
    const bench::InTurnFigures figures = bench::TimeInTurn(
        state, [&] { return target.Frame(skin); }, [&] { return target.Frame(bare); });
    if (!target.Sound())
        state.SkipWithError("the buffer could not be locked into the room that stays in memory");
    std::printf("Skinning: %zu rounds; in the middle, %.1f us a skin against %.1f us bare, %.2f times\n",
                figures.rounds, figures.workMicroseconds, figures.bareMicroseconds, figures.againstBare);
}
} // namespace

// Beside other programs at loads of 77 to 80 the skin came to 0.34 to 0.36 of the plain loop in six runs, and a skin
// made twice as slow to 0.66 to 0.68.
BENCHMARK(Skinning)->Iterations(400)->Repetitions(1)->UseManualTime();
const bench::Target kSkinning(
    "Skinning 6,000 vertices on two bones each into a locked buffer against the same skinning "
    "in a plain loop of one value at a time, the time inside the lock and unlock left out of "
    "both, the middle of 400 rounds in turn",
    bench::Counter("Skinning", "againstBare"), 0.5);
