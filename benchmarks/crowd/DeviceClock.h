#pragma once

// The time that the main thread spends inside the device's calls: every method of the device, and the locks, unlocks
// and releases of its buffers, textures and surfaces. What a frame spends outside them is the client's own work.

#include <cstdint>

struct IDirect3DDevice8;

namespace bench
{
/// From now on times the calls made on this thread to this device and to every later one, and to the resources of
/// the kinds it makes.
void TimeDeviceCalls(IDirect3DDevice8* device);

/// The seconds spent inside the device's calls so far, and how many calls there were.
struct DeviceTime
{
    double seconds = 0;
    int64_t calls = 0;
};
DeviceTime DeviceTimeSoFar();
/// Now, in seconds of the counter that times the calls. A span measured with it has the same scale as the device's
/// time within it, so that what is left of a frame beyond its calls is exact, however far the counter's rate, measured
/// once, is off.
double ClockSeconds();
/// From now on keeps the outermost calls of the timed thread with their arguments, until
/// `StopRecordingDeviceCalls`; `RecordedDeviceCalls` counts them, which marks where a frame ends.
void StartRecordingDeviceCalls();
void StopRecordingDeviceCalls();
int64_t RecordedDeviceCalls();
/// While on, the timed device's methods are those of the device that does nothing, untimed: a frame drawn then costs
/// its own work and the least that its calls can. That device keeps the transforms, the material and the viewport that
/// it is given, starting from the real device's, and gives them back, since frames compute with them; it answers every
/// other question with nothing. The vertex buffers' locks on this thread give room of the device's own to write into,
/// and their unlocks do nothing; the other resources' methods stay real and timed.
void SwapInIdleDevice(bool idle);
/// While on, the timed thread's vertex buffer locks give room of the device's own to write into, and their unlocks do
/// nothing, as while the do-nothing device stands in, but the device stays real: what a lock's bytes cost is the
/// writing alone, not the fresh pages of a new buffer, whose cost follows the machine's load.
void LockIntoRoom(bool intoRoom);
/// Makes each kept call once more, in their order and with their arguments, on the device that does nothing; with
/// `fillLocks`, each vertex buffer lock's bytes are written as well, into the room that the frames' locks get there.
void ReplayRecordedCalls(bool fillLocks);
/// The bytes that the kept vertex buffer locks opened.
int64_t RecordedLockedBytes();
/// The calls made so far on the device that does nothing, replayed or swapped in.
int64_t IdleCallsSoFar();
void ForgetRecordedCalls();

/// The vertex buffer locks so far that kept what the buffer held, each of which waits for the draws queued from it.
int64_t KeepingVertexLocksSoFar();
/// The methods that took the most time so far, by interface and slot of the virtual table.
void PrintDeviceMethods();
} // namespace bench
