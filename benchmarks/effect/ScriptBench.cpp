#include "benchmarks/effect/DotsEffect.h"
#include "benchmarks/support/Target.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/graphics/DataPaths.h"
#include "common/base/ManualClock.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/EffectScriptWriter.h"

namespace
{
/// A script whose one part is a cloud of particles that live for ever, stepped and drawn 40 ms apart.
void ScriptParticles(benchmark::State& state)
{
    const test::CTempFolder install;
    install.Write("Effect\\dots.eff", bench::WriteDotsEffect(static_cast<float>(state.range(0))));
    install.Write("Effect\\Esf\\dots.esf",
                  sample::WriteEffectScript({.parts = {{.effectName = "dots.eff"}}, .startParts = {0}}));
    SetDataPaths(install.Path());

    CManualClock clock;
    test::CTestDevice device;
    CEffectScript script;
    script.Load("dots.esf");
    script.SetDevice(device.Device());
    script.SetStartPosition(0, 0, 500);

    const auto frame = [&] {
        clock.Advance(40);
        script.Step(true);
        device.BeginFrame();
        script.Render();
        device.PresentFrame();
    };
    for (int warm = 0; warm < 5; ++warm)
        frame();
    for (auto _ : state)
        frame();
    state.counters["allocations"] = static_cast<double>(test::HeapUseOf(frame).allocations);
    state.counters["buffers"] = static_cast<double>(test::DeviceUseOf(frame).buffers);
    CEffectScriptCache::DestroyInstance();
}

BENCHMARK(ScriptParticles)->Arg(1500)->Arg(15000)->UseRealTime()->Repetitions(3);

const bench::Target kScaling("10 times the particles of a running script",
                             bench::Ratio("ScriptParticles/15000", "ScriptParticles/1500"), 11);
const bench::Target kAllocations("Allocations in a frame of a running script",
                                 bench::Counter("ScriptParticles/15000", "allocations"), 0);
const bench::Target kBuffers("Buffers made in a frame of a running script",
                             bench::Counter("ScriptParticles/15000", "buffers"), 0);
} // namespace
