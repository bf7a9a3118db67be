#include "benchmarks/support/Target.h"
#include "common/base/OctreeNode.h"
#include "common/base/Random.h"
#include "tools/sample/writers/OctreeWriter.h"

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

    void QuerySphere()
    {
        m_root.CollectSphere(QueryPlace(), 150, m_table, m_found);
        ClearVisits();
    }

    void QuerySegment()
    {
        m_root.CollectSegment(QueryPlace(), {0.48f, -0.6f, 0.64f}, 500, m_table, m_found);
        ClearVisits();
    }

private:
    CVector3 RandomPlace(float margin)
    {
        const auto coordinate = [&] { return m_random.Between(margin, m_side - margin); };
        return {coordinate(), coordinate(), coordinate()};
    }

    /// A leaf away from the faces, so that a query reaches as many leaves in either cube and only the depth differs.
    /// Placed anywhere, queries stick out of the small cube so often that they reach a quarter fewer.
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

BENCHMARK(Sphere)->Arg(3)->Arg(5);
BENCHMARK(Segment)->Arg(3)->Arg(5);

const bench::Target kSphere("An octree sphere query on 64 times the triangles", bench::Ratio("Sphere/5", "Sphere/3"),
                            3);
const bench::Target kSegment("An octree segment query on 64 times the triangles",
                             bench::Ratio("Segment/5", "Segment/3"), 3);
} // namespace
