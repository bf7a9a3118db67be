#pragma once

#include "tools/sample/writers/Canvas.h"

namespace sample
{
/// The parts of the interface sheets that the character and quest windows cut.
void PaintCharacterParts(int sheet, CCanvas& canvas);
} // namespace sample
