#include "benchmarks/effect/DotsEffect.h"
#include "benchmarks/support/Target.h"
#include "client/engine/effect/element/EffectObject.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"

namespace
{
void Particles(benchmark::State& state)
{
    const test::CTempFolder folder;
    test::CTestDevice device;
    CEffectObject effect;
    effect.Load(folder.Write("dots.eff", bench::WriteDotsEffect(static_cast<float>(state.range(0)))), "");
    effect.SetPosition({0, 0, 500});
    effect.SetActive(true);

    const auto frame = [&] {
        effect.Update(33);
        device.BeginFrame();
        effect.Render();
        device.PresentFrame();
    };
    frame();
    for (auto _ : state)
        frame();
    state.counters["allocations"] = static_cast<double>(test::HeapUseOf(frame).allocations);
    state.counters["buffers"] = static_cast<double>(test::DeviceUseOf(frame).buffers);
}

BENCHMARK(Particles)->Arg(1500)->Arg(15000)->UseRealTime()->Repetitions(3);

const bench::Target kScaling("10 times the particles", bench::Ratio("Particles/15000", "Particles/1500"), 11);
const bench::Target kAllocations("Allocations in a frame of particles",
                                 bench::Counter("Particles/15000", "allocations"), 0);
const bench::Target kBuffers("Buffers made in a frame of particles", bench::Counter("Particles/15000", "buffers"), 0);
} // namespace
