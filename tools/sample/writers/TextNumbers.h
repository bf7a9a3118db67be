#pragma once

#include "client/script/image/Image.h"

#include <map>
#include <string>

namespace sample
{
/// Runs the image of a text script as the game's text table loader does, with its "AddString" natives, and throws
/// std::runtime_error when a text number is given more than once, naming each such number with all of its texts. The
/// loader would keep only the last of them, and every window that shows the number would read that one.
void CheckTextNumbers(const script::Image& image);

/// The texts that a text script gives, by number, as the game's text table holds them.
std::map<int64_t, std::string> ReadTexts(const script::Image& image);
} // namespace sample
