#pragma once

#include "tests/support/heap/Census.h"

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

/// While one lives, tags every texture, surface and buffer that this device, or another of its kind, makes with an
/// object that lives as long as the one made, so that the live ones can be listed. The last to go gives the devices
/// their own methods back; what was tagged by then stays listed until it goes.
class CDeviceObjectTracking
{
public:
    explicit CDeviceObjectTracking(IDirect3DDevice8* device);
    ~CDeviceObjectTracking();
    CDeviceObjectTracking(const CDeviceObjectTracking&) = delete;
    CDeviceObjectTracking& operator=(const CDeviceObjectTracking&) = delete;
};

/// While one lives, tags what the devices make as a tracking does, but without counting it in the figures below,
/// which only a tracking's tags are part of. The test device lists with one what still holds it as it closes.
class CDeviceObjectWatch
{
public:
    explicit CDeviceObjectWatch(IDirect3DDevice8* device);
    ~CDeviceObjectWatch();
    CDeviceObjectWatch(const CDeviceObjectWatch&) = delete;
    CDeviceObjectWatch& operator=(const CDeviceObjectWatch&) = delete;

    /// The objects tagged since this watch began that are alive now, tracked or not.
    Census TakeCensus() const;

private:
    uint64_t m_from;
};

/// The bytes of storage of the tagged objects alive now, as the device describes each: every level and face of a
/// texture, a surface, a buffer's length.
int64_t DeviceObjectBytes();

/// The tagged objects alive now, by kind ("texture", "cube", "target", "depth", "surface", "vertices", "indices"),
/// their first two numbers (sizes, or a buffer's length and use) and the stack that made them; only those made after
/// the first `madeFrom` tagged objects.
Census TakeDeviceCensus(uint64_t madeFrom = 0);
/// How many objects were tagged so far, alive or not.
uint64_t DeviceObjectsMade();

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
