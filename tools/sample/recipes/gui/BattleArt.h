#pragma once

#include "client/engine/graphics/format/Image.h"

namespace sample
{
/// The battle-ground sheets' digits, status bar and score board over the sheet's plain picture; other sheets as given.
Image PaintBattleSheet(int sheet, const Image& base);
} // namespace sample
