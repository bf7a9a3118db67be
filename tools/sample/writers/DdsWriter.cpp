/*
 * Writes a texture as a DDS file: the header, built from the layout and channel masks, then the
 * texels as they were encoded.
 */
#include "tools/sample/writers/DdsWriter.h"

#include "client/engine/graphics/format/DdsFile.h"
#include "common/base/ByteWriter.h"

namespace sample
{
namespace
{
constexpr uint32_t kHasBasicFields = 0x1007;
constexpr uint32_t kHasLevelCount = 0x20000;
constexpr uint32_t kCapsTexture = 0x1000;
constexpr uint32_t kCapsMipChain = 0x400008;
constexpr uint32_t kPixelFormatOffset = 76;
constexpr uint32_t kPixelFormatSize = 32;

// The order matters: formats without a bit count are named by their code, and a zero red mask must
// be caught before the luminance and RGB choice.
uint32_t GetFormatFlags(const ChannelMasks& masks)
{
    if (masks.bitCount == 0)
        return kDdsFourCC;
    if (masks.red == 0)
        return kDdsAlphaOnly;
    return (masks.IsLuminance() ? kDdsLuminance : kDdsRgb) | (masks.alpha ? kDdsHasAlpha : 0);
}
} // namespace

Bytes WriteDds(const Image& image, PixelFormat format, MipLevels levels)
{
    return WriteDds(EncodeTexture(image, format, levels));
}

Bytes WriteDds(const TextureData& texture)
{
    const TextureLayout& layout = texture.layout;
    const bool hasMips = layout.levelCount > 1;
    const ChannelMasks masks = GetChannelMasks(layout.format);
    // A block-compressed format's enum value serves as its four-character code; other formats
    // write 0 and rely on the masks.
    const uint32_t fourCC = IsBlockCompressed(layout.format) ? static_cast<uint32_t>(layout.format) : 0;

    CByteWriter out;
    // The size field leaves out the four bytes of the signature before it.
    out.Text("DDS ").U32(kDdsHeaderSize - 4).U32(kHasBasicFields | (hasMips ? kHasLevelCount : 0));
    out.U32(layout.height).U32(layout.width).U32(0).U32(0).U32(hasMips ? layout.levelCount : 0);
    out.PadTo(kPixelFormatOffset).U32(kPixelFormatSize).U32(GetFormatFlags(masks)).U32(fourCC).Value(masks);
    out.U32(kCapsTexture | (hasMips ? kCapsMipChain : 0));
    return out.PadTo(kDdsHeaderSize).Bytes(texture.texels).Take();
}
} // namespace sample
