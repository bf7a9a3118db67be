#pragma once

// Reading back the JPEG files that the client writes, through the JPEG library itself.

#include "client/engine/graphics/format/Image.h"

#include <optional>
#include <string>

namespace test
{
/// The picture, opaque; nothing when the file cannot be opened or is no JPEG.
std::optional<Image> ReadJpegFile(const std::string& path);
} // namespace test
