/*
 * Packs an image into an 18-byte header followed by its pixels, appended as they stand, so they
 * must already be in file order.
 */
#include "tools/sample/writers/VxiWriter.h"

#include "common/base/ByteWriter.h"

namespace sample
{
Bytes WriteVxi(const Image& image)
{
    constexpr uint8_t kTrueColor = 2;
    constexpr uint8_t kTopRowFirstWithAlpha = 0x28;
    CByteWriter out;
    out.Zeros(2).U8(kTrueColor).PadTo(12);
    out.U16(static_cast<uint16_t>(image.width))
        .U16(static_cast<uint16_t>(image.height))
        .U8(32)
        .U8(kTopRowFirstWithAlpha);
    return out.Values(image.pixels).Take();
}
} // namespace sample
