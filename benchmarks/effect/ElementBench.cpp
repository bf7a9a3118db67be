#include "benchmarks/effect/DotsEffect.h"
#include "benchmarks/effect/ParticleWork.h"
#include "benchmarks/support/Target.h"
#include "client/engine/effect/element/EffectObject.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"

namespace
{
/// An effect of one cloud of that many dots, stepped and drawn 33 ms apart.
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
    bench::MeasureParticleFrames(state, device, work);
}

void BareParticles(benchmark::State& state)
{
    test::CTestDevice device;
    bench::CBareParticles particles(static_cast<size_t>(state.range(0)));
    bench::TimeInFrames(state, device, [&] { particles.Frame(device.Device()); });
}

BENCHMARK(Particles)->Arg(1500)->Arg(15000)->UseManualTime();
BENCHMARK(BareParticles)->Arg(1500)->Arg(15000)->UseManualTime();

const bench::Target kCount("Particles drawn short of or beyond the 15,000 released",
                           bench::CountMissed("Particles/15000", 15000), 0);
const bench::Target kSmallCount("Particles drawn short of or beyond the 1,500 released",
                                bench::CountMissed("Particles/1500", 1500), 0);
// At a load of 30 to 90 the 15,000 took 2.5 to 2.6 times their floor and the 1,500 1.8 to 2.2: twice the lower
// figures misses the limits, which leave room for the slowing that more work on the machine brings.
const bench::Target kWork("Stepping and drawing 15,000 particles against moving them and laying their quads bare",
                          bench::Ratio("Particles/15000", "BareParticles/15000"), 4.2);
const bench::Target kSmallWork("Stepping and drawing 1,500 particles against moving them and laying their quads bare",
                               bench::Ratio("Particles/1500", "BareParticles/1500"), 3.4);
const bench::Target kAllocations("Allocations in a frame of particles",
                                 bench::Counter("Particles/15000", "allocations"), 0);
const bench::Target kBuffers("Buffers made in a frame of particles", bench::Counter("Particles/15000", "buffers"), 0);
} // namespace
