#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/graphics/glow/GlowItem.h"
#include "client/engine/graphics/glow/GlowPass.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"

#include <chrono>

namespace
{
/// The glow, filter and after-image of a frame of an empty world, all on or all idle.
class CScreenEffects
{
public:
    CScreenEffects(test::CTestDevice& device, bool on)
    {
        m_effect.CreateFilters(device.Device());
        m_effect.SetEffect(ScreenEffect::AfterImage, on);
        m_effect.SetEffect(ScreenEffect::Saturation2, on);
        InitGlow(device.Device(), true);
        m_item.SetLevel(on ? kMaxGlowLevel : 0);
    }
    ~CScreenEffects() { ReleaseGlow(); }
    CScreenEffects(const CScreenEffects&) = delete;
    CScreenEffects& operator=(const CScreenEffects&) = delete;

    void Draw()
    {
        m_effect.Begin(kOpaqueBlack);
        BeginGlowPass();
        m_item.ApplyColor();
        EndGlowPass();
        CompositeGlow();
        m_effect.End();
        m_effect.Render();
    }

private:
    CPostEffect m_effect;
    CGlowItem m_item;
};

/// The seconds of one frame in which `draw` runs, read back, so that the time includes the renderer's.
template <class Draw>
double TimeFrame(test::CTestDevice& device, Draw&& draw)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    device.RenderFrame(draw);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A frame with the screen effects made and idle, in turn with a frame in which nothing is drawn at all on the same
/// device: what the renderer does for an empty world (see `TimeInTurn`).
void IdleInTurn(benchmark::State& state)
{
    test::CTestDevice device({.width = 800, .height = 600});
    CScreenEffects effects(device, false);
    bench::TimeInTurn(
        state, [&] { return TimeFrame(device, [&] { effects.Draw(); }); }, [&] { return TimeFrame(device, [] {}); });
}

/// What a frame with every effect on makes anew, once it has run a few times.
void AllEffects(benchmark::State& state)
{
    test::CTestDevice device({.width = 800, .height = 600});
    CScreenEffects effects(device, true);
    const auto draw = [&] { effects.Draw(); };
    for (int i = 0; i < 3; ++i)
        device.RenderFrame(draw);
    for (auto _ : state)
        device.RenderFrame(draw);

    test::HeapCounts heap;
    device.BeginFrame();
    const test::DeviceCounts calls = test::DeviceUseOf([&] { heap = test::HeapUseOf(draw); });
    device.PresentFrame();
    state.counters["created"] = static_cast<double>(heap.allocations + calls.textures + calls.buffers);
}

// A frame takes milliseconds on the software renderer, so forty rounds to a repetition.
BENCHMARK(IdleInTurn)->Iterations(40)->Repetitions(3)->UseManualTime();
BENCHMARK(AllEffects);

const bench::Target kCreated("Allocations, buffers and textures in a frame with glow, filter and after-image",
                             bench::Counter("AllEffects", "created"), 0);
const bench::Target kIdle("A frame with idle screen effects against an empty frame, the middle of 40 rounds in turn",
                          bench::Counter("IdleInTurn", "againstBare"), 2.2);
} // namespace
