/*
 * Steps and draws a running effect script by hand-set clock time, once with trails, a swarm and
 * lightning and once with a beam. Each run writes its textures, effects and script into a
 * temporary folder that the data paths point to, then plays frames until the script has warmed up.
 * One frame is then counted for allocations and another for buffers before the timed loop starts.
 * The targets at the end look these counters up by benchmark name and argument.
 */
#include "benchmarks/support/Target.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/graphics/DataPaths.h"
#include "common/base/ManualClock.h"
#include "tests/client/engine/effect/format/EsfBytes.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/Canvas.h"
#include "tools/sample/writers/DdsWriter.h"
#include "tools/sample/writers/EffectWriter.h"

#include <memory>

namespace
{
/// A projectile that flies slowly for four seconds, with a trail group, a trail behind it, a swarm and a lightning
/// bolt; or, with `beam`, carried by a beam.
EsfScript Busy(bool beam)
{
    EsfScript script;
    script.parts.resize(2);
    script.parts[0].effectName = "glow.eff";
    // Both names get the same sprite below, so the two variants differ here in the name alone.
    script.parts[1].effectName = beam ? "glow.eff" : "EXT5_glow.eff";
    script.startParts = {0};
    script.movingParts = {1};
    script.initialSpeed = script.minSpeed = script.maxSpeed = 1;
    if (beam)
    {
        script.beam = EsfBeam{.textureName = "ribbon.dds", .paramB = 1, .paramD = 1000};
        // Returning here leaves the trail groups, part trails and swarm empty, so the beam's
        // figures hold none of their work.
        return script;
    }
    script.trailGroups = {
        {.trailCount = 4, .textureName = "ribbon.dds", .intervalTicks = 1, .startPart = 0, .pointCount = 20}};
    script.partTrails = {{.width = 4, .pointCount = 200, .textureName = "ribbon.dds"}};
    script.swarm = EsfSwarm{.trailCount = 4,
                            .spreadScale = 1,
                            .minWidth = 5,
                            .maxWidth = 10,
                            .startPart = 0,
                            .startFrame = 0,
                            .textureNames = {"ribbon.dds", "ribbon.dds", "ribbon.dds", "ribbon.dds"}};
    return script;
}

void ScriptRibbonFrame(benchmark::State& state)
{
    const bool beam = state.range(0) != 0;
    const test::CTempFolder folder;
    SetDataPaths(folder.Path());
    CManualClock clock;
    test::CTestDevice device;
    folder.Write("Texture\\Effect\\ribbon.dds",
                 sample::WriteDds(sample::CCanvas(4, 4, 0xFFFFFFFF).GetImage(), PixelFormat::A8R8G8B8));
    // No field of the script names this texture, so a search from `Busy` does not lead here.
    folder.Write("Texture\\Effect\\lightningbeam2.dds",
                 sample::WriteDds(sample::CCanvas(4, 4, 0xFFFFFFFF).GetImage(), PixelFormat::A8R8G8B8));
    const SpriteBody glow{.width = FloatTrack::Constant(20), .height = FloatTrack::Constant(20)};
    for (const char* name : {"glow.eff", "EXT5_glow.eff"})
        folder.Write(std::string("Effect\\") + name, sample::WriteEffect({1000000, 33, 1, {{"", glow}}}));
    folder.Write("Effect\\Esf\\busy.esf", test::EsfBytes(Busy(beam)));

    std::unique_ptr<CEffectScript> script;
    // Also runs in the middle of a frame, when a script finishes. The old script is destroyed only
    // once the new one is constructed, but before that one loads.
    const auto start = [&] {
        script = std::make_unique<CEffectScript>();
        script->Load("busy.esf");
        script->SetDirection(1, 0, 0);
        script->SetStartPosition(0, 0, 500);
        script->SetEndPosition(1000, 0, 500);
    };
    const auto frame = [&] {
        clock.Advance(20);
        // A restarted script is drawn in this same frame without a step of its own, and its
        // loading counts toward the frame.
        if (script->Step(true) == kEffectFinished)
            start();
        device.BeginFrame();
        script->Render();
        device.PresentFrame();
    };
    start();
    for (int warm = 0; warm < 20; ++warm)
        frame();
    // The 20 warm frames end at 400 ms, so the counted frames step at 420 and 440 ms, early in the
    // four-second flight and clear of a restart's loading. Beginning and presenting the frame are
    // counted too.
    state.counters["allocations"] = static_cast<double>(test::HeapUseOf(frame).allocations);
    state.counters["buffers"] = static_cast<double>(test::DeviceUseOf(frame).buffers);
    for (auto _ : state)
        frame();
    // The script goes first, so that its destructor runs while the cache still exists.
    script.reset();
    CEffectScriptCache::DestroyInstance();
}

// Argument 0 is the projectile and 1 the beam; the targets' names end in these numbers.
BENCHMARK(ScriptRibbonFrame)->Arg(0)->Arg(1)->UseRealTime()->Repetitions(3);

const bench::Target kScriptAllocations("Allocations in a frame of a script's trails, swarm and lightning",
                                       bench::Counter("ScriptRibbonFrame/0", "allocations"), 0);
const bench::Target kBeamAllocations("Allocations in a frame of a script's beam",
                                     bench::Counter("ScriptRibbonFrame/1", "allocations"), 0);
const bench::Target kScriptBuffers("Buffers made in a frame of a script's trails, swarm and lightning",
                                   bench::Counter("ScriptRibbonFrame/0", "buffers"), 0);
} // namespace
