#include "benchmarks/effect/DotsEffect.h"
#include "benchmarks/effect/ParticleWork.h"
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
/// A script whose one part is a cloud of particles that live for ever, stepped and drawn 40 ms apart, in turn with as
/// many bare particles.
void ScriptParticles(benchmark::State& state)
{
    const test::CTempFolder install;
    install.Write("Effect\\dots.eff", bench::WriteDotsEffect(static_cast<float>(state.range(0))));
    install.Write("Effect\\Esf\\dots.esf",
                  sample::WriteEffectScript({.parts = {{.effectName = "dots.eff"}}, .startParts = {0}}));
    SetDataPaths(install.Path());

    CManualClock clock;
    test::CTestDevice device;
    const bench::CDrawnParticles drawn(device.Device());
    CEffectScript script;
    script.Load("dots.esf");
    script.SetDevice(device.Device());
    script.SetStartPosition(0, 0, 500);

    const auto work = [&] {
        clock.Advance(40);
        script.Step(true);
        script.Render();
    };
    for (int warm = 0; warm < 5; ++warm)
        device.RenderFrame(work);
    bench::MeasureAgainstBare(state, "ScriptParticles", device, work);
    CEffectScriptCache::DestroyInstance();
}

BENCHMARK(ScriptParticles)->Arg(1500)->Arg(15000)->UseManualTime();

// Timed in turn with the bare particles, at loads of 64 to 86 a script of 15,000 took 2.18 to 2.28 times their time
// and one of 1,500 2.20 to 2.34: twice the lowest figures misses the limits, and the highest meet them with room for
// more work on the machine.

const bench::Target kCount("Particles of a running script drawn short of or beyond the 15,000 released",
                           bench::CountMissed("ScriptParticles/15000", 15000), 0);
const bench::Target kSmallCount("Particles of a running script drawn short of or beyond the 1,500 released",
                                bench::CountMissed("ScriptParticles/1500", 1500), 0);
const bench::Target kWork("Stepping and drawing a script of 15,000 particles against moving them and laying their "
                          "quads bare",
                          bench::Counter("ScriptParticles/15000", "againstBare"), 3.3);
const bench::Target kSmallWork("Stepping and drawing a script of 1,500 particles against moving them and laying their "
                               "quads bare",
                               bench::Counter("ScriptParticles/1500", "againstBare"), 3.3);
const bench::Target kAllocations("Allocations in a frame of a running script",
                                 bench::Counter("ScriptParticles/15000", "allocations"), 0);
const bench::Target kBuffers("Buffers made in a frame of a running script",
                             bench::Counter("ScriptParticles/15000", "buffers"), 0);
} // namespace
