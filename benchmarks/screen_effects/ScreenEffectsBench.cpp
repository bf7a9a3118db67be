#include "benchmarks/support/Target.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/graphics/glow/GlowItem.h"
#include "client/engine/graphics/glow/GlowPass.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"

namespace
{
/// Frames of an empty world; reading each back makes the time include the renderer's.
void DrawFrames(benchmark::State& state, bool withEffects)
{
    test::CTestDevice device({.width = 800, .height = 600});
    CPostEffect effect;
    effect.CreateFilters(device.Device());
    effect.SetEffect(ScreenEffect::AfterImage, withEffects);
    effect.SetEffect(ScreenEffect::Saturation2, withEffects);
    InitGlow(device.Device(), true);
    CGlowItem item;
    item.SetLevel(withEffects ? kMaxGlowLevel : 0);

    const auto draw = [&] {
        effect.Begin(kOpaqueBlack);
        BeginGlowPass();
        item.ApplyColor();
        EndGlowPass();
        CompositeGlow();
        effect.End();
        effect.Render();
    };
    for (int i = 0; i < 3; ++i)
        device.RenderFrame(draw);
    for (auto _ : state)
        device.RenderFrame(draw);

    test::HeapCounts heap;
    device.BeginFrame();
    const test::DeviceCounts calls = test::DeviceUseOf([&] { heap = test::HeapUseOf(draw); });
    device.PresentFrame();
    state.counters["created"] = static_cast<double>(heap.allocations + calls.textures + calls.buffers);
    ReleaseGlow();
}

/// The same frames with no screen effect made at all: what the renderer does for an empty world.
void DrawEmptyFrames(benchmark::State& state)
{
    test::CTestDevice device({.width = 800, .height = 600});
    const auto draw = [] {};
    for (int i = 0; i < 3; ++i)
        device.RenderFrame(draw);
    for (auto _ : state)
        device.RenderFrame(draw);
}

BENCHMARK_CAPTURE(DrawFrames, Idle, false);
BENCHMARK_CAPTURE(DrawFrames, AllEffects, true);
BENCHMARK(DrawEmptyFrames);

const bench::Target kCreated("Allocations, buffers and textures in a frame with glow, filter and after-image",
                             bench::Counter("DrawFrames/AllEffects", "created"), 0);
const bench::Target kIdle("A frame with idle screen effects against an empty frame",
                          bench::Ratio("DrawFrames/Idle", "DrawEmptyFrames"), 2.2);
} // namespace
