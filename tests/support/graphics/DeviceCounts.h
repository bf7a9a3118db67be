#pragma once

#include <cstdint>

struct IDirect3DDevice8;

namespace test
{
struct DeviceCounts
{
    int64_t textures = 0; ///< Created, cube textures and free-standing surfaces included.
    int64_t buffers = 0;  ///< Vertex and index buffers created.
    int64_t drawCalls = 0;
};

/// From now on counts the calls to this device and every later one. `CTestDevice` calls it.
void WatchDevice(IDirect3DDevice8* device);

DeviceCounts CountDeviceCalls();

/// How the counts change while `work` runs.
template <typename Work>
DeviceCounts DeviceUseOf(Work&& work)
{
    const DeviceCounts before = CountDeviceCalls();
    work();
    const DeviceCounts after = CountDeviceCalls();
    return {after.textures - before.textures, after.buffers - before.buffers, after.drawCalls - before.drawCalls};
}
} // namespace test
