#include "benchmarks/support/Target.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/world/TestWorld.h"

namespace
{
/// Goes back and forth between two zones, drawing the village in each, and counts what stays on the heap.
void ZoneChanges(benchmark::State& state)
{
    test::CTestWorld world({.terrainGridSize = 5});
    const auto changeZone = [&world](int change) {
        world.EnterZone(change % 2 ? "Zone9" : "Zone8");
        const CVector3 eye = test::kSampleVillage + CVector3{-3500, 900, -3500};
        world.MoveTo(eye, test::kSampleVillage - eye);
        world.Capture();
    };

    int64_t afterTwo = 0;
    int64_t afterTwenty = 0;
    for (auto _ : state)
    {
        for (int change = 0; change < 20; ++change)
        {
            changeZone(change);
            if (change == 1)
                afterTwo = test::CountHeap().liveBlocks;
        }
        afterTwenty = test::CountHeap().liveBlocks;
    }
    state.counters["addedBlocks"] = static_cast<double>(afterTwenty - afterTwo);
}

BENCHMARK(ZoneChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

const bench::Target kZoneChanges("Live heap blocks added between the 2nd and the 20th zone change",
                                 bench::Counter("ZoneChanges", "addedBlocks"), 0);
} // namespace
