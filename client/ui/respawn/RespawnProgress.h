#pragma once

// The progress of the two respawn waits: ticks counted against a total, shown as a whole percentage.

#include <cstdint>

class CGUILabel;
class CGUIProgressBar;

namespace respawn
{
/// 0 to 100; a wait of no length is complete.
int ProgressPercentage(float elapsed, float total);

/// A wait's count. The total is in the unit that the window keeps, which the end test compares the ticks with.
struct WaitProgress
{
    float total = 0;
    int32_t elapsed = -1;
    int32_t hold = 0;    ///< While set, the count does not advance.
    int32_t running = 0; ///< The count advances only while this is 1.

    /// One frame's ticks; false when the count did not advance. A wait that has reached its total without running
    /// starts again from 0.
    bool Advance(float ticks);
    /// Back to 0, neither held nor running.
    void Stop();
};

/// The bar's position and its "%d%%" label.
void ShowPercentage(CGUIProgressBar& bar, CGUILabel& label, int percentage);
} // namespace respawn
