#pragma once

#include "client/engine/graphics/format/TextureData.h"
#include "common/base/Bytes.h"

namespace sample
{
/// A DDS file of the picture. For a bitmap file there is `WriteBmp` in the engine's BmpFile.h.
Bytes WriteDds(const Image& image, PixelFormat format, MipLevels levels = MipLevels::All);
Bytes WriteDds(const TextureData& texture);
} // namespace sample
