/*
 * Switches a test world between two zones twenty times, drawing after each switch, and samples the
 * memory held after the second and the last. The differences between the samples become the
 * counters, of which the count of live heap blocks has a target.
 */
#include "benchmarks/support/Target.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/world/TestWorld.h"

#include <psapi.h>

#include <cstdio>

namespace
{
constexpr double kMiB = 1 << 20;

/// What the process holds: the client's own heap, and the working set of the whole process.
struct Holdings
{
    int64_t heapBlocks = 0;
    double heapMiB = 0;
    double workingSetMiB = 0;

    static Holdings Now()
    {
        const test::HeapCounts heap = test::CountHeap();
        // Zeroed first, so that a failed query reads as a working set of 0 MiB.
        PROCESS_MEMORY_COUNTERS memory{};
        GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
        return {heap.liveBlocks, static_cast<double>(heap.liveBytes) / kMiB,
                static_cast<double>(memory.WorkingSetSize) / kMiB};
    }
};

/// Goes back and forth between two zones, drawing the village in each, and counts what stays held.
void ZoneChanges(benchmark::State& state)
{
    test::CTestWorld world({.terrainGridSize = 5});
    const auto changeZone = [&world](int change) {
        // Even changes enter Zone8 and odd ones Zone9.
        world.EnterZone(change % 2 ? "Zone9" : "Zone8");
        const CVector3 eye = test::kSampleVillage + CVector3{-3500, 900, -3500};
        world.MoveTo(eye, test::kSampleVillage - eye);
        world.Capture();
    };

    Holdings afterTwo;
    Holdings afterTwenty;
    for (auto _ : state)
    {
        for (int change = 0; change < 20; ++change)
        {
            changeZone(change);
            // Change 1 is the first at which both zones have been entered, so what a first visit
            // loads and keeps is in the baseline. The 18 changes that follow only revisit.
            if (change == 1)
                afterTwo = Holdings::Now();
        }
        afterTwenty = Holdings::Now();
    }
    std::printf("After the 2nd and the 20th zone change: working set %.1f and %.1f MiB, the client's heap %.1f and "
                "%.1f MiB\n",
                afterTwo.workingSetMiB, afterTwenty.workingSetMiB, afterTwo.heapMiB, afterTwenty.heapMiB);
    state.counters["addedBlocks"] = static_cast<double>(afterTwenty.heapBlocks - afterTwo.heapBlocks);
    state.counters["addedWorkingSetMiB"] = afterTwenty.workingSetMiB - afterTwo.workingSetMiB;
}

// The world outlives the loop's iterations: a second one would take its baseline from zones
// already visited many times.
BENCHMARK(ZoneChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

const bench::Target kZoneChanges("Live heap blocks added between the 2nd and the 20th zone change",
                                 bench::Counter("ZoneChanges", "addedBlocks"), 0);
} // namespace
