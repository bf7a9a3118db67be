#pragma once

#include "common/platform/Win32.h"

#include <span>

namespace test
{
/// Gives the input state one frame: the cursor at `at`, in the client and on the screen alike, and these keys held,
/// mouse buttons among them.
void UpdateInput(POINT at, std::span<const int> keys = {});
} // namespace test
