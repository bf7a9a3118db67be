#pragma once

#include "client/script/image/Image.h"

namespace sample
{
/// Runs the image of a text script as the game's text table loader does, with its "AddString" natives, and throws
/// std::runtime_error when a text number is given more than once, naming each such number with all of its texts. The
/// loader would keep only the last of them, and every window that shows the number would read that one.
void CheckTextNumbers(const script::Image& image);
} // namespace sample
