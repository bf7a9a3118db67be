#pragma once

#include "tools/sample/writers/Canvas.h"

namespace sample
{
/// The parts of the interface sheets that the quick-slot bar and the temporary inventory cut.
void PaintSlotParts(int sheet, CCanvas& canvas);
} // namespace sample
