#pragma once

// The progress of the two respawn waits, as a whole percentage.

namespace respawn
{
/// 0 to 100; a wait of no length is complete.
inline int ProgressPercentage(float elapsed, float total)
{
    if (total <= 0)
        return 100;
    const float percentage = elapsed / total * 100;
    if (percentage <= 0)
        return 0;
    return percentage >= 100 ? 100 : static_cast<int>(percentage);
}
} // namespace respawn
