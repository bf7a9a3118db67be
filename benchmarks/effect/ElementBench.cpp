#include "benchmarks/effect/DotsEffect.h"
#include "benchmarks/effect/ParticleWork.h"
#include "benchmarks/support/Target.h"
#include "client/engine/effect/element/EffectObject.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"

namespace
{
/// An effect of one cloud of that many dots, stepped and drawn 33 ms apart, in turn with as many bare particles.
void Particles(benchmark::State& state)
{
    const test::CTempFolder folder;
    test::CTestDevice device;
    const bench::CDrawnParticles drawn(device.Device());
    CEffectObject effect;
    effect.Load(folder.Write("dots.eff", bench::WriteDotsEffect(static_cast<float>(state.range(0)))), "");
    effect.SetPosition({0, 0, 500});
    effect.SetActive(true);

    const auto work = [&] {
        effect.Update(33);
        effect.Render();
    };
    bench::MeasureAgainstBare(state, "Particles", device, work);
}

BENCHMARK(Particles)->Arg(1500)->Arg(15000)->UseManualTime();

const bench::Target kCount("Particles drawn short of or beyond the 15,000 released",
                           bench::CountMissed("Particles/15000", 15000), 0);
const bench::Target kSmallCount("Particles drawn short of or beyond the 1,500 released",
                                bench::CountMissed("Particles/1500", 1500), 0);
// Timed in turn with their floor, at loads of 64 to 86 the 15,000 took 2.20 to 2.40 times it and the 1,500 2.11 to
// 2.39: twice the lowest figures misses the limits, and the highest meet them with room for more work on the machine.
const bench::Target kWork("Stepping and drawing 15,000 particles against moving them and laying their quads bare",
                          bench::Counter("Particles/15000", "againstBare"), 3.3);
const bench::Target kSmallWork("Stepping and drawing 1,500 particles against moving them and laying their quads bare",
                               bench::Counter("Particles/1500", "againstBare"), 3.3);
const bench::Target kAllocations("Allocations in a frame of particles",
                                 bench::Counter("Particles/15000", "allocations"), 0);
const bench::Target kBuffers("Buffers made in a frame of particles", bench::Counter("Particles/15000", "buffers"), 0);
} // namespace
