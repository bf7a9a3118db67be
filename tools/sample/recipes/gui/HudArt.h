#pragma once

#include "client/engine/graphics/format/Image.h"

namespace sample
{
/// The sheet with the head-up windows' pictures painted over it, where they cut them.
Image PaintHudParts(int sheet, const Image& base);
} // namespace sample
