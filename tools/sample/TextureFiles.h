#pragma once

#include "client/engine/graphics/format/TextureData.h"
#include "tools/sample/Install.h"

namespace sample
{
/// Writes a DDS file at that path under "Texture", and its twin under "LowTexture": at half the size, unless it is
/// interface art, whose users address it in texels.
void WriteTexture(CInstall& install, std::string_view path, const Image& image, PixelFormat format,
                  MipLevels levels = MipLevels::All);
} // namespace sample
