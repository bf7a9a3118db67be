#include "benchmarks/support/Target.h"
#include "common/base/OctreeNode.h"
#include "common/base/Random.h"
#include "tools/sample/writers/OctreeWriter.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr float kLeafSide = 400;
constexpr int kTrianglesPerLeaf = 8;

/// A cube filled evenly with small triangles. Each further level makes eight times as many, at the same density.
class CFilledCube
{
public:
    explicit CFilledCube(int levels) : m_side(kLeafSide * (1 << (levels - 1)))
    {
        std::vector<sample::OctreeCorners> triangles(kTrianglesPerLeaf << 3 * (levels - 1));
        for (sample::OctreeCorners& corners : triangles)
        {
            const CVector3 place = RandomPlace(0);
            corners = {place, place + 60 * kAxisX, place + 60 * kAxisZ};
        }
        const Bytes records = sample::WriteOctreeNodes(triangles, levels);
        CByteReader in(records);
        m_root.Load(in);
        m_table.resize(triangles.size());
    }

    void QuerySphere(bool clear = true)
    {
        m_root.CollectSphere(QueryPlace(), kRadius, m_table, m_found);
        if (clear)
            ClearVisits();
    }

    void QuerySegment(bool clear = true)
    {
        m_root.CollectSegment(QueryPlace(), {0.48f, -0.6f, 0.64f}, 500, m_table, m_found);
        if (clear)
            ClearVisits();
    }

    /// The triangles that the sphere or segment queries at many places find.
    std::vector<std::vector<uint32_t>> CollectFoundSets(int count, bool segment)
    {
        std::vector<std::vector<uint32_t>> sets;
        for (int query = 0; query < count; ++query)
        {
            if (segment)
                QuerySegment(false);
            else
                QuerySphere(false);
            sets.push_back(m_found);
            ClearVisits();
        }
        return sets;
    }

    size_t TriangleCount() const { return m_table.size(); }

    static constexpr float kRadius = 150;

private:
    CVector3 RandomPlace(float margin)
    {
        const auto coordinate = [&] { return m_random.Between(margin, m_side - margin); };
        return {coordinate(), coordinate(), coordinate()};
    }

    /// A leaf away from the faces, so that every query has triangles all round it.
    CVector3 QueryPlace() { return RandomPlace(kLeafSide); }

    void ClearVisits()
    {
        for (const uint32_t index : m_found)
            m_table[index].visits = 0;
        m_found.clear();
    }

    float m_side;
    CRandom15 m_random;
    COctreeNode m_root;
    std::vector<OctreeTriangle> m_table;
    std::vector<uint32_t> m_found;
};

void Sphere(benchmark::State& state)
{
    CFilledCube cube(static_cast<int>(state.range()));
    for (auto _ : state)
        cube.QuerySphere();
}

void Segment(benchmark::State& state)
{
    CFilledCube cube(static_cast<int>(state.range()));
    for (auto _ : state)
        cube.QuerySegment();
}

/// The least that any query does: collect each triangle that it finds once, marking it on the way, and clear
/// the marks after.
void CollectFoundBare(benchmark::State& state, bool segment)
{
    CFilledCube cube(5);
    const auto sets = cube.CollectFoundSets(256, segment);
    std::vector<uint32_t> visits(cube.TriangleCount());
    std::vector<uint32_t> collected;
    size_t next = 0;
    for (auto _ : state)
    {
        const std::vector<uint32_t>& found = sets[next++ % sets.size()];
        for (const uint32_t index : found)
        {
            if (visits[index]++ == 0)
                collected.push_back(index);
        }
        for (const uint32_t index : collected)
            visits[index] = 0;
        benchmark::DoNotOptimize(collected.data());
        collected.clear();
    }
}

BENCHMARK(Sphere)->Arg(5);
BENCHMARK(Segment)->Arg(5);
BENCHMARK_CAPTURE(CollectFoundBare, Sphere, false);
BENCHMARK_CAPTURE(CollectFoundBare, Segment, true);

const bench::Target kSphere("An octree sphere query among 32,768 triangles against collecting the triangles that it "
                            "finds bare",
                            bench::Ratio("Sphere/5", "CollectFoundBare/Sphere"), 10);
const bench::Target kSegment("An octree segment query among 32,768 triangles against collecting the triangles that it "
                             "finds bare",
                             bench::Ratio("Segment/5", "CollectFoundBare/Segment"), 5);
} // namespace
