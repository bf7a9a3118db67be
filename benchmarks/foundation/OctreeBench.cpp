#include "benchmarks/support/InTurn.h"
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

constexpr size_t kPlaceCount = 256;

/// A cube filled evenly with small triangles. Each further level makes eight times as many, at the same density. The
/// queries go to one series of places in turn, and the floor replays what they found there in the same order, so that
/// both work on the same triangles and the same marks.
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
        m_visits.resize(triangles.size());

        // Away from the faces, so that every query has triangles all round it.
        m_places.resize(kPlaceCount);
        for (CVector3& place : m_places)
            place = RandomPlace(kLeafSide);
    }

    void QuerySphere(bool clear = true)
    {
        m_root.CollectSphere(NextPlace(), kRadius, m_visits, m_found);
        if (clear)
            ClearVisits();
    }

    void QuerySegment(bool clear = true)
    {
        m_root.CollectSegment(NextPlace(), {0.48f, -0.6f, 0.64f}, 500, m_visits, m_found);
        if (clear)
            ClearVisits();
    }

    /// The triangles that the sphere or segment queries find at each of the places, in their order.
    std::vector<std::vector<uint32_t>> CollectFoundSets(bool segment)
    {
        std::vector<std::vector<uint32_t>> sets;
        for (size_t query = 0; query < kPlaceCount; ++query)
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

    size_t TriangleCount() const { return m_visits.size(); }

    static constexpr float kRadius = 150;

private:
    CVector3 RandomPlace(float margin)
    {
        const auto coordinate = [&] { return m_random.Between(margin, m_side - margin); };
        return {coordinate(), coordinate(), coordinate()};
    }

    const CVector3& NextPlace() { return m_places[m_nextPlace++ % m_places.size()]; }

    void ClearVisits()
    {
        for (const uint32_t index : m_found)
            m_visits[index] = 0;
        m_found.clear();
    }

    float m_side;
    CRandom15 m_random;
    COctreeNode m_root;
    std::vector<uint32_t> m_visits;
    std::vector<uint32_t> m_found;
    std::vector<CVector3> m_places;
    size_t m_nextPlace = 0;
};

/// A round of queries at every place in turn with its floor (see `TimeInTurn`): the least that any query does, to
/// collect each triangle that it finds once, marking it on the way, and to clear the marks after, for the same places
/// in the same order.
void QueryInTurn(benchmark::State& state, bool segment)
{
    CFilledCube cube(5);
    const auto sets = cube.CollectFoundSets(segment);
    std::vector<uint32_t> visits(cube.TriangleCount());
    std::vector<uint32_t> collected;
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                for (size_t place = 0; place < kPlaceCount; ++place)
                    segment ? cube.QuerySegment() : cube.QuerySphere();
            });
        },
        [&] {
            return bench::Seconds([&] {
                for (const std::vector<uint32_t>& found : sets)
                {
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
            });
        });
}

BENCHMARK_CAPTURE(QueryInTurn, Sphere, false)->Iterations(100)->UseManualTime();
BENCHMARK_CAPTURE(QueryInTurn, Segment, true)->Iterations(100)->UseManualTime();

// The sphere query came to 3.31 to 3.36 in three runs beside other work and to 4.00 and 4.24 in two at a load of about
// 130 (the segment 3.07 to 3.93): at the limit of 7 that it had, a query twice as slow would have met it.
const bench::Target kSphere("An octree sphere query among 32,768 triangles against collecting the triangles that it "
                            "finds bare, the middle of 100 rounds of 256 places in turn",
                            bench::Counter("QueryInTurn/Sphere", "againstBare"), 5.5);
const bench::Target kSegment("An octree segment query among 32,768 triangles against collecting the triangles that it "
                             "finds bare, the middle of 100 rounds of 256 places in turn",
                             bench::Counter("QueryInTurn/Segment", "againstBare"), 5);
} // namespace
