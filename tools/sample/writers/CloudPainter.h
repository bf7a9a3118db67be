#pragma once

#include "client/engine/graphics/format/Image.h"

namespace sample
{
/// White clouds on a transparent ground that tile, for the "Clouds.dds" of a nature-object texture folder.
Image PaintClouds(uint32_t seed = 1);
} // namespace sample
