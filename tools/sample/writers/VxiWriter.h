#pragma once

#include "client/engine/graphics/format/Image.h"
#include "common/base/Bytes.h"

namespace sample
{
/// An interface image: a 32-bit Truevision TGA file, top row first.
Bytes WriteVxi(const Image& image);
} // namespace sample
