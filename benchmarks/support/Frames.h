#pragma once

// The frame loop of a benchmark that draws: each frame between the device's begin and present.

#include <benchmark/benchmark.h>

namespace bench
{
/// Draws one frame with `frame` between the device's begin and present, and returns what `measure` gives for it.
template <class Device, class Frame, class Measure>
auto InFrame(Device& device, Frame&& frame, Measure&& measure)
{
    device.BeginFrame();
    auto result = measure(frame);
    device.PresentFrame();
    return result;
}

/// Three frames to settle the caches, then the benchmark's own loop of frames.
template <class Device, class Frame>
void RunFrames(benchmark::State& state, Device& device, Frame&& frame)
{
    for (int i = 0; i < 3; ++i)
    {
        device.BeginFrame();
        frame();
        device.PresentFrame();
    }
    for (auto _ : state)
    {
        device.BeginFrame();
        frame();
        device.PresentFrame();
    }
}
} // namespace bench
