#include "client/engine/graphics/format/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<Image> image = ReadBmp({data, size});
    // What the texture code copies row by row must be all there.
    if (image && image->pixels.size() != size_t{image->width} * image->height)
        __builtin_trap();
    return 0;
}
