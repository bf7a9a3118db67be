#pragma once

// The sample's full-screen pictures of the splash, the login and the nation choice, and the nation choice's two
// picture buttons.

#include "client/engine/graphics/format/Image.h"

#include <optional>

namespace sample
{
/// The login's whole 800 x 600 picture.
Image PaintLoginPicture();

/// The sheet's picture when it is one of those, else nothing.
std::optional<Image> PaintScreenSheet(int number);
} // namespace sample
