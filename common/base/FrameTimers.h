#pragma once

// Frames last as long as they take. Whatever must happen at a fixed rate asks a frame timer how many of its ticks fell
// into the current frame. Main thread only.

/// An index that no timer has.
constexpr int kNoFrameTimer = -1;

/// Returns the new timer's index. It counts from the next frame on, for the rest of the run.
int AddFrameTimer(float ticksPerSecond);

/// Once per frame, before anything reads a timer.
void UpdateFrameTimers();
/// Makes the next update count no time, however long ago the last one was.
void ResetFrameClock();

/// This frame's ticks: compare with 1 to act once per tick, or use the value as an amount of time. It includes the
/// fraction that is also carried into the next frame, so sums of it run a little fast. 0 for an unknown index.
float GetTimerTicks(int timer);
/// Makes the timer report 0 for the rest of this frame.
void ResetTimerTicks(int timer);
