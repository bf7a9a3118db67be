#pragma once

#include "client/engine/graphics/device/Draw.h"

/// The crosshair of keyboard control, in the cells of "clw.dds".
enum class CrosshairState
{
    Neutral = 0,
    Hostile = 1,
    Friendly = 2,
};

struct CrosshairQuad
{
    FloatRect pixels;
    FloatRect uv;
};

/// Above the middle of a screen of `width` x `height`, with the state's cell.
CrosshairQuad MakeCrosshairQuad(CrosshairState state, int width, int height);
