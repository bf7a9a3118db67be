#pragma once

// The captions that the two respawn waits, the queue and the wait at a chosen place, share.

namespace respawn
{
/// "Place": the caption of the place in the queue, and of the wait's count.
constexpr int kPlaceText = 2157;
/// "Time": the caption of the time waited.
constexpr int kTimeText = 2160;
/// "Progress": the caption of the wait's bar.
constexpr int kProgressText = 2161;
/// "Back": the button that leaves the queue, or closes the wait.
constexpr int kBackText = 2162;
} // namespace respawn
