#pragma once

// What the particle benchmarks share: the count of particles that a frame draws, the frame timed without the device's
// present, the least work that any particle system does for the same particles, and the two timed in turn.

#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/effect/element/Atlas.h"
#include "client/engine/graphics/device/Draw.h"
#include "common/base/Random.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/DeviceMethods.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/heap/HeapCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace bench
{
/// While it lives, counts the triangles of the indexed draws of every device, from memory or from a buffer: a
/// particle is two of them.
class CDrawnParticles
{
public:
    explicit CDrawnParticles(IDirect3DDevice8* device) : m_device(device)
    {
        s_triangles = 0;
        s_drawIndexed = test::ExchangeMethod(device, &IDirect3DDevice8::DrawIndexedPrimitive, &CountIndexed);
        s_drawIndexedUp = test::ExchangeMethod(device, &IDirect3DDevice8::DrawIndexedPrimitiveUP, &CountIndexedUp);
    }

    ~CDrawnParticles()
    {
        test::ExchangeMethod(m_device, &IDirect3DDevice8::DrawIndexedPrimitive, s_drawIndexed);
        test::ExchangeMethod(m_device, &IDirect3DDevice8::DrawIndexedPrimitiveUP, s_drawIndexedUp);
    }

    CDrawnParticles(const CDrawnParticles&) = delete;
    CDrawnParticles& operator=(const CDrawnParticles&) = delete;

    /// The particles drawn while `work` ran.
    template <class Work>
    static int64_t DrawnBy(Work&& work)
    {
        const int64_t before = s_triangles;
        work();
        return (s_triangles - before) / 2;
    }

private:
    using DrawIndexed = test::DeviceFunction<D3DPRIMITIVETYPE, UINT, UINT, UINT, UINT>;
    using DrawIndexedUp =
        test::DeviceFunction<D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*, D3DFORMAT, const void*, UINT>;

    static HRESULT STDMETHODCALLTYPE CountIndexed(IDirect3DDevice8* device, D3DPRIMITIVETYPE type, UINT minIndex,
                                                  UINT vertexCount, UINT startIndex, UINT triangles)
    {
        s_triangles += triangles;
        return s_drawIndexed(device, type, minIndex, vertexCount, startIndex, triangles);
    }

    static HRESULT STDMETHODCALLTYPE CountIndexedUp(IDirect3DDevice8* device, D3DPRIMITIVETYPE type, UINT minIndex,
                                                    UINT vertexCount, UINT triangles, const void* indices,
                                                    D3DFORMAT format, const void* vertices, UINT stride)
    {
        s_triangles += triangles;
        return s_drawIndexedUp(device, type, minIndex, vertexCount, triangles, indices, format, vertices, stride);
    }

    IDirect3DDevice8* m_device;
    static inline int64_t s_triangles = 0;
    static inline DrawIndexed s_drawIndexed = nullptr;
    static inline DrawIndexedUp s_drawIndexedUp = nullptr;
};

/// How far the particles that a benchmark's frame drew ("drawn") are from the count that its effect releases.
inline Measure CountMissed(std::string benchmark, double count)
{
    return [=](const Figures& figures) { return std::abs(figures.at(benchmark).at("drawn") - count); };
}

/// Draws a frame with only `work` timed: the device's begin and present stay outside, so that what the renderer does
/// with the frame is left out. Returns the seconds that `work` took.
template <class Work>
double TimeFrame(test::CTestDevice& device, Work&& work)
{
    using Clock = std::chrono::steady_clock;
    device.BeginFrame();
    const auto start = Clock::now();
    work();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    device.PresentFrame();
    return seconds;
}

/// The least that any system does for a cloud of particles in a frame: move each by its velocity, lay a quad of its
/// size facing the camera around it, and draw them all in one call.
class CBareParticles
{
public:
    explicit CBareParticles(size_t count) : m_positions(count), m_velocities(count), m_vertices(4 * count)
    {
        for (size_t index = 0; index < count; ++index)
        {
            m_positions[index] = {RandomUnit() * 200 - 100, RandomUnit() * 200 - 100, 500 + RandomUnit() * 200};
            m_velocities[index] = {0, 1e-6f, 0};
        }
        for (size_t first = 0; first < m_vertices.size(); first += 4)
            for (const size_t corner : {0, 1, 2, 1, 3, 2})
                m_indices.push_back(static_cast<uint16_t>(first + corner));
    }

    void Frame(IDirect3DDevice8* device)
    {
        constexpr CVector3 kRight{1.25f, 0, 0};
        constexpr CVector3 kUp{0, 1.25f, 0};
        for (size_t index = 0; index < m_positions.size(); ++index)
        {
            CVector3& center = m_positions[index];
            center += m_velocities[index];
            WriteQuad(std::span(m_vertices).subspan(4 * index),
                      {center - kRight + kUp, center + kRight + kUp, center - kRight - kUp, center + kRight - kUp},
                      kWholeTexture, kOpaqueWhite);
        }
        DrawIndexedVertices(device, m_vertices, m_indices);
    }

private:
    std::vector<CVector3> m_positions;
    std::vector<CVector3> m_velocities;
    std::vector<LitVertex> m_vertices;
    std::vector<uint16_t> m_indices;
};

/// Frames of `work` and of as many bare particles as the benchmark's argument, in turn on the same device and each
/// timed without the device's begin and present (see `TimeInTurn`); the middle figures are printed under `name`. Then,
/// in a frame of its own, the particles that `work` draws, its allocations and the buffers that it makes, "drawn",
/// "allocations" and "buffers".
template <class Work>
void MeasureAgainstBare(benchmark::State& state, const char* name, test::CTestDevice& device, Work&& work)
{
    CBareParticles bare(static_cast<size_t>(state.range(0)));
    const InTurnFigures figures = TimeInTurn(
        state, [&] { return TimeFrame(device, work); },
        [&] { return TimeFrame(device, [&] { bare.Frame(device.Device()); }); });
    std::printf("%s/%lld: %zu frames of each; in the middle, %.1f us a frame against %.1f us bare, and %.2f times the "
                "bare frame beside it\n",
                name, static_cast<long long>(state.range(0)), figures.rounds, figures.workMicroseconds,
                figures.bareMicroseconds, figures.againstBare);

    device.BeginFrame();
    state.counters["drawn"] = static_cast<double>(CDrawnParticles::DrawnBy(work));
    state.counters["allocations"] = static_cast<double>(test::HeapUseOf(work).allocations);
    state.counters["buffers"] = static_cast<double>(test::DeviceUseOf(work).buffers);
    device.PresentFrame();
}
} // namespace bench
