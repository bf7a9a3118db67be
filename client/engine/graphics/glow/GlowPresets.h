#pragma once

#include "common/base/math/Color.h"

constexpr int kMaxGlowLevel = 7;

/// The ticks after which the colours of a level from 1 to kMaxGlowLevel repeat.
int GetGlowCycleLength(int level);

/// The colour of such a level at a tick within its cycle.
ColorValue GetGlowColor(int level, int tick);
