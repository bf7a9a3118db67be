#pragma once

// The sample pictures of the standard controls, each painted at the size of the rectangle that the control cuts.

#include "client/engine/graphics/format/Image.h"

#include <string_view>

namespace sample
{
/// The frame of dialog boxes: a whole box 256 x 52, of which the controls cut a top, a middle strip and a bottom.
Image PaintFrameBox();
/// A push button's face. `state` is 0 normal, 1 pressed, 2 hover, 3 disabled.
Image PaintButtonFace(int width, int height, int state);
/// A small square button with an arrow, or with none. `direction` is 0 up, 1 right, 2 down, 3 left, -1 none.
Image PaintArrowButton(int width, int height, int direction, int state);
Image PaintThumb(int width, int height, int state);
/// `state` follows the check box pictures: 0 unchecked, 1 checked, 4 disabled and checked, 5 disabled and unchecked.
Image PaintCheckBox(int size, int state);
/// 0 normal, 1 selected, 2 hover.
Image PaintTab(int width, int height, int look);
Image PaintCloseButton(int width, int height, int state);
/// The sheet's name, in small letters, for the parts of a sheet that the sample leaves blank.
Image PaintLabel(int width, int height, std::string_view text);
} // namespace sample
