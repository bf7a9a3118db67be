/*
 * Decodes the input as a DDS file and through the general texture path.
 */
#include "client/engine/graphics/format/DdsFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span file(data, size);
    // Pixels are decoded only when the file holds all that its header promises.
    if (const auto layout = ReadDdsLayout(file, DdsFormats::Basic); layout && !IsDdsCut(file, *layout))
        DecodePixels(layout->format, layout->width, layout->height, GetDdsTexels(file));

    const std::optional<TextureData> texture = DecodeTextureFile(file);
    // The level chain must fill the texels exactly and end in a single pixel.
    if (texture && (texture->texels.size() != texture->layout.GetByteSize() ||
                    texture->DecodeLevel(texture->layout.levelCount - 1).pixels.size() != 1))
        std::abort();
    return 0;
}
