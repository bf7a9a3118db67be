#pragma once

// What the client asks of the device in a frame, counted at two levels: the calls that the client makes, and those
// that reach the driver beneath the client's own filter of repeated states. The two are the same device where the
// client has no filter.

#include <cstdint>

struct IDirect3DDevice8;

namespace bench
{
struct DeviceCalls
{
    int64_t draws = 0;        ///< Indexed draws from buffers.
    int64_t otherDraws = 0;   ///< Draws from buffers without indices, and draws from memory.
    int64_t renderStates = 0; ///< The client's settings of render states.
    int64_t stageStates = 0;  ///< ... of texture stage states.
    int64_t textures = 0;     ///< ... of textures.
    int64_t vertexLocks = 0;  ///< Vertex buffer locks, each with its unlock.
    int64_t indexLocks = 0;
    int64_t lockedBytes = 0; ///< The bytes of vertex and index buffers that the locks opened for writing.
    /// Vertex buffer locks after which the locked bytes were what they had been after the last lock of that buffer:
    /// locks of a mesh whose vertices had not changed.
    int64_t unchangedVertexLocks = 0;

    /// The client's settings of render states, stage states and textures to the value that the device held already.
    int64_t clientRedundantSettings = 0;

    int64_t driverSettings = 0;    ///< Settings of render states, stage states and textures that reach the driver.
    int64_t redundantSettings = 0; ///< ... of which set a value that the driver held already.

    DeviceCalls& operator+=(const DeviceCalls& other);
};

/// Installs the counters, idle until `StartCountingCalls`. `client` is the device that the client draws with,
/// `driver` the one beneath it, or the same.
void WatchDeviceCalls(IDirect3DDevice8* client, IDirect3DDevice8* driver);

/// Counts from now on, until `StopCountingCalls`; comparing what buffers hold costs memory and time, so the counting
/// frames are kept apart from the timed ones.
void StartCountingCalls();
DeviceCalls StopCountingCalls();

/// The code that made the client's settings to a value already held, the most such settings first, with their counts.
void PrintRedundantSettingSites(int sites, int frames);
} // namespace bench
