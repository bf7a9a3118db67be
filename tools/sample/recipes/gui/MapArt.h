#pragma once

#include "tools/sample/writers/Canvas.h"

namespace sample
{
/// The mini map's frames and buttons, where its window cuts them from the interface sheets.
void PaintMapParts(int sheet, CCanvas& canvas);
} // namespace sample
