/*
 * Converts between sixteen 0xAARRGGBB texels and one DXT block of 8 or 16 bytes. Each half of a
 * block is handled as a 64-bit number with its end values in the low bits and the texel indices
 * above them. Decoding builds a palette from the end values and looks the indices up. Encoding
 * picks the end values first, builds the palette with the same functions and searches it for the
 * nearest entry, so a change of rounding there moves both directions together.
 */
#include "client/engine/graphics/format/BlockCompression.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kTransparentIndex = 3;
constexpr size_t kHalfSize = 8; ///< A block is a colour half, after an alpha half in all formats but DXT1.

using ColorPalette = std::array<uint32_t, 4>;
using AlphaPalette = std::array<uint32_t, 8>;

bool HasInterpolatedAlpha(PixelFormat format)
{
    return format == PixelFormat::Dxt4 || format == PixelFormat::Dxt5;
}

// The copy works for bytes at any alignment. The bit positions used on the result suit a
// little-endian machine, where byte 0 becomes bits 0 to 7.
uint64_t ReadHalf(std::span<const uint8_t> bytes)
{
    uint64_t half = 0;
    std::memcpy(&half, bytes.data(), kHalfSize);
    return half;
}

// The top bits of each channel are repeated below it, so that the full range is reached: red 31
// becomes 248 | 7 = 255, and red 16 becomes 128 | 4 = 132.
uint32_t Expand565(uint16_t color)
{
    const uint32_t red = color >> 11;
    const uint32_t green = color >> 5 & 63;
    const uint32_t blue = color & 31;
    return kOpaque | (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | blue << 3 | blue >> 2;
}

// Rounds to the nearest step instead of cutting bits off: 132 gives (132 * 31 + 127) / 255 = 16,
// which `Expand565` turns back into 132. Alpha is dropped.
uint16_t Reduce565(uint32_t color)
{
    const auto reduce = [color](int shift, uint32_t max) { return ((color >> shift & 0xFF) * max + 127) / 255; };
    return static_cast<uint16_t>(reduce(16, 31) << 11 | reduce(8, 63) << 5 | reduce(0, 31));
}

// The division rounds down, so 255 and 0 at weights 2 and 1 give 170. The result is opaque
// whatever the alpha of the inputs.
uint32_t Mix(uint32_t a, uint32_t weightA, uint32_t b, uint32_t weightB)
{
    uint32_t mixed = kOpaque;
    for (const int shift : {0, 8, 16})
        mixed |= ((a >> shift & 0xFF) * weightA + (b >> shift & 0xFF) * weightB) / (weightA + weightB) << shift;
    return mixed;
}

// Squared distance without alpha. The largest sum is 3 * 255 * 255 = 195075, well within an int.
int ColorDistance(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (const int shift : {0, 8, 16})
    {
        const int difference = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        sum += difference * difference;
    }
    return sum;
}

/// In DXT1 the order of the two end colours chooses between four colours and three plus transparency.
ColorPalette MakeColorPalette(uint16_t first, uint16_t second, bool isDxt1)
{
    const uint32_t a = Expand565(first);
    const uint32_t b = Expand565(second);
    if (isDxt1 && first <= second)
        return {a, b, Mix(a, 1, b, 1), 0};
    return {a, b, Mix(a, 2, b, 1), Mix(a, 1, b, 2)};
}

// With first > second, seven steps fill entries 2 to 7, the preset 255 included: 255 and 0 give
// 218 in entry 2. Otherwise five steps fill entries 2 to 5, and the preset 0 and 255 stay in
// entries 6 and 7: 0 and 100 give 20, 40, 60, 80, 0, 255.
AlphaPalette MakeAlphaPalette(uint32_t first, uint32_t second)
{
    AlphaPalette palette = {first, second, 0, 0, 0, 0, 0, 255};
    const uint32_t steps = first > second ? 7 : 5;
    for (uint32_t i = 1; i < steps; ++i)
        palette[i + 1] = (first * (steps - i) + second * i) / steps;
    return palette;
}

// Returns an index into the palette. On a tie the lowest index wins, so a palette of equal colours
// yields 0.
template <class Distance>
uint64_t FindNearest(std::span<const uint32_t> palette, Distance distance)
{
    return static_cast<uint64_t>(std::ranges::min_element(palette, {}, distance) - palette.begin());
}

/// The two colours that lie farthest apart; exact for blocks of two colours and good for gradients.
std::pair<uint16_t, uint16_t> ChooseEndColors(std::span<const uint32_t> colors)
{
    // Happens for a DXT1 block without a visible texel. Two equal ends select the palette with
    // transparency, which such a block needs.
    if (colors.empty())
        return {};
    const auto farthestFrom = [colors](uint32_t from) {
        return std::ranges::max(colors, {}, [from](uint32_t color) { return ColorDistance(from, color); });
    };
    // Two passes instead of a test of all pairs: the first finds the colour farthest from an
    // arbitrary one, the second the colour farthest from that.
    const uint32_t a = farthestFrom(colors.front());
    // The smaller value comes first, which in DXT1 means three colours plus transparency;
    // `EncodeColors` swaps them where it wants four.
    return std::minmax({Reduce565(a), Reduce565(farthestFrom(a))});
}

// In DXT1 a texel with alpha below 128 becomes fully transparent and has no say in the end
// colours. In the other formats each texel counts as visible, since alpha has its own half.
uint64_t EncodeColors(const TexelBlock& texels, bool isDxt1)
{
    const auto isVisible = [isDxt1](uint32_t texel) { return !isDxt1 || texel >> 24 >= 128; };
    TexelBlock visible{};
    const auto visibleEnd = std::ranges::copy_if(texels, visible.begin(), isVisible).out;

    auto [first, second] = ChooseEndColors({visible.begin(), visibleEnd});
    // Nothing was filtered out, so no texel needs the transparent index and the larger value may
    // go first to gain a fourth colour. If both ends are equal the swap changes nothing, and DXT1
    // stays with three.
    if (visibleEnd == visible.end())
        std::swap(first, second);

    const ColorPalette palette = MakeColorPalette(first, second, isDxt1);
    // Entry 3 must stay out of the search in the three-colour case: it is transparent black, and
    // as the distance ignores alpha, a dark opaque texel could otherwise pick it and vanish.
    const std::span<const uint32_t> opaque(palette.data(), first > second ? 4 : 3);
    uint64_t half = first | uint64_t{second} << 16;
    for (size_t i = 0; i < texels.size(); ++i)
    {
        const auto distance = [&](uint32_t color) { return ColorDistance(color, texels[i]); };
        // Two bits per texel, from bit 32 up: texel 0 uses bits 32 and 33, texel 15 bits 62 and
        // 63.
        half |= (isVisible(texels[i]) ? FindNearest(opaque, distance) : kTransparentIndex) << (32 + 2 * i);
    }
    return half;
}

// Four bits per texel, rounded to the nearest multiple of 17: alpha 128 is stored as 136 / 17 = 8
// and decoded as 136, while 255 is stored as 15 and comes back exactly.
uint64_t EncodeExplicitAlpha(const TexelBlock& texels)
{
    uint64_t half = 0;
    for (size_t i = 0; i < texels.size(); ++i)
        half |= uint64_t{((texels[i] >> 24) + 8) / 17} << 4 * i;
    return half;
}

uint64_t EncodeInterpolatedAlpha(const TexelBlock& texels)
{
    // Whole texels are compared, but alpha is their top byte, so the smallest and largest texels
    // also hold the smallest and largest alpha.
    const auto [low, high] = std::ranges::minmax(texels);
    // The higher alpha goes first to get the eight-step palette. If all alphas are equal the other
    // palette results, and entry 0 still matches exactly.
    const AlphaPalette palette = MakeAlphaPalette(high >> 24, low >> 24);
    uint64_t half = palette[0] | palette[1] << 8;
    for (size_t i = 0; i < texels.size(); ++i)
    {
        const uint32_t alpha = texels[i] >> 24;
        const auto distance = [alpha](uint32_t entry) { return std::max(entry, alpha) - std::min(entry, alpha); };
        half |= FindNearest(palette, distance) << (16 + 3 * i);
    }
    return half;
}
} // namespace

TexelBlock DecodeBlock(PixelFormat format, std::span<const uint8_t> block)
{
    const bool isDxt1 = format == PixelFormat::Dxt1;
    // The last eight bytes are the colours in every format; in DXT1 they are the whole block. This
    // holds only if the span is exactly one block long.
    const uint64_t colors = ReadHalf(block.last(kHalfSize));
    const ColorPalette palette =
        MakeColorPalette(static_cast<uint16_t>(colors), static_cast<uint16_t>(colors >> 16), isDxt1);
    TexelBlock texels;
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = palette[colors >> (32 + 2 * i) & 3];
    if (isDxt1)
        return texels;

    const uint64_t alphas = ReadHalf(block);
    // These two bytes are end values only for interpolated alpha. With explicit alpha they are the
    // first four texels' own bits, and this palette goes unused.
    const AlphaPalette alphaPalette = MakeAlphaPalette(block[0], block[1]);
    for (size_t i = 0; i < texels.size(); ++i)
    {
        const uint32_t alpha = HasInterpolatedAlpha(format) ? alphaPalette[alphas >> (16 + 3 * i) & 7]
                                                            : static_cast<uint32_t>(alphas >> 4 * i & 15) * 17;
        // The colour palette came out opaque, so its alpha is cleared before the real one is put
        // in.
        texels[i] = (texels[i] & ~kOpaque) | alpha << 24;
    }
    return texels;
}

void EncodeBlock(PixelFormat format, const TexelBlock& texels, std::span<uint8_t> block)
{
    const bool isDxt1 = format == PixelFormat::Dxt1;
    const uint64_t colors = EncodeColors(texels, isDxt1);
    std::memcpy(block.last(kHalfSize).data(), &colors, kHalfSize);
    if (isDxt1)
        return;

    const uint64_t alphas =
        HasInterpolatedAlpha(format) ? EncodeInterpolatedAlpha(texels) : EncodeExplicitAlpha(texels);
    std::memcpy(block.data(), &alphas, kHalfSize);
}
