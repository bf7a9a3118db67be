#pragma once

// The shades that a slot grid lays over its cells while an item is held over them.

#include <cstdint>

namespace SlotShade
{
constexpr uint32_t kAllowed = 0xFF0000FF; ///< Where the held item may go.
constexpr uint32_t kBlocked = 0xFFFF0000; ///< Where it may not.
constexpr uint8_t kAlpha = 128;
} // namespace SlotShade
