/*
 * Checks the DDS reader against hand-written files, from the header through the decoded pixels to
 * the mip levels. ReadDdsLayout is asked whether a file belongs to the basic formats, while
 * DecodeDdsTexture also takes others and fills in missing levels. The pixel encoder and the sample
 * writer are then tested by decoding what they produce.
 */
#include "client/engine/graphics/format/DdsFile.h"
#include "tests/client/engine/graphics/texture_format/DdsCases.h"
#include "tools/sample/writers/DdsWriter.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

void ExpectHalves(const Bytes& file, const DdsCase& c)
{
    const std::optional<TextureData> texture = DecodeDdsTexture(file);
    ASSERT_TRUE(texture);
    const Image image = texture->DecodeLevel(0);
    ASSERT_EQ(image.pixels.size(), 16u);
    // Pixels run row by row, so i % 4 is the column, and columns 0 and 1 form the left half.
    for (size_t i = 0; i < image.pixels.size(); ++i)
        EXPECT_EQ(image.pixels[i], i % 4 < 2 ? c.left : c.right) << "pixel " << i;
}

TEST(DdsFile, DecodesEveryBasicFormat)
{
    for (const DdsCase& c : kBasicDdsCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ReadDdsLayout(MakeDds(c), DdsFormats::Basic));
        ExpectHalves(MakeDds(c), c);
    }
}

TEST(DdsFile, OtherFormatsAreOnlyDecoded)
{
    // The alpha mask is filled in but the flags lack the alpha bit (40 instead of 41). The mask
    // must then be ignored: the texel 0x00030201 decodes as opaque 0xFF030201.
    const DdsCase noAlpha = {"X8R8G8B8",
                             "40000000 00*4 20000000 0000FF00 00FF0000 FF000000 000000FF",
                             "01020300 01020300 0A0B0C00 0A0B0C00",
                             4,
                             0xFF030201,
                             0xFF0C0B0A};
    for (const DdsCase& c : {kLuminanceCase, noAlpha})
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadDdsLayout(MakeDds(c), DdsFormats::Basic));
        ExpectHalves(MakeDds(c), c);
    }
}

TEST(DdsFile, RefusesDamagedFiles)
{
    // The alpha mask covers bits 24 to 31, which a 24-bit texel does not have.
    DdsCase alphaIn24Bits = kArgbCase;
    alphaIn24Bits.pixelFormat = "41000000 00*4 18000000 00*12 000000FF";
    const Bytes whole = MakeDds(kArgbCase);

    // Each entry breaks one thing. The header is 128 bytes, so 127 cuts it by one. A 2 x 1 picture
    // has two levels at most, so a count of 3 is refused although enough texels follow. 65536 x
    // 65536 is 2^32, which is 0 in 32 bits.
    const std::pair<const char*, Bytes> cases[] = {
        {"cut header", Bytes(whole.begin(), whole.begin() + 127)},
        {"cut texels", Bytes(whole.begin(), whole.end() - 1)},
        {"missing level", MakeDds(kArgbCase, "04000000 04000000", "02000000")},
        {"more levels than there can be", MakeDds(kArgbCase, "01000000 02000000", "03000000")},
        {"no width", MakeDds(kArgbCase, "04000000 00000000")},
        {"size that wraps to 0", MakeDds(kArgbCase, "00000100 00000100")},
        {"unknown format", MakeDds(alphaIn24Bits)},
    };
    for (const auto& [name, file] : cases)
        EXPECT_FALSE(DecodeDdsTexture(file)) << name;
}

TEST(DdsFile, KeepsStoredLevelsAndFiltersTheRestFromTheSmallest)
{
    // Two levels are stored, and the second differs from what filtering the first would give.
    // Level 2 must be the mean of level 1: blue 0x40 / 4 = 0x10, green 0x80 / 4 = 0x20, red 0xC0 /
    // 4 = 0x30, and alpha 0xFF / 4 rounds to 0x40.
    Bytes file = MakeDds(kArgbCase, "04000000 04000000", "02000000");
    for (const uint8_t byte : test::Hex("00000000 40000000 00800000 0000C0FF"))
        file.push_back(byte);

    const TextureData texture = DecodeDdsTexture(file).value();
    ASSERT_EQ(texture.layout.levelCount, 3u);
    EXPECT_THAT(texture.DecodeLevel(1).pixels, ElementsAre(0, 0x40, 0x8000, 0xFFC00000));
    EXPECT_THAT(texture.DecodeLevel(2).pixels, ElementsAre(0x40302010));
    EXPECT_EQ(DecodeDdsTexture(file, MipLevels::One)->texels.size(), 64u);
}

TEST(DdsFile, StretchesToPowersOfTwo)
{
    // Three texels in one row are stretched to four, sampled at their centres. The second lands at
    // 1.5 * 3 / 4 - 0.5 = 0.625, which gives blue 0.625 * 80 = 50 = 0x32. The outer two are
    // clamped to the edge texels.
    DdsCase ramp = kArgbCase;
    ramp.texels = "000000FF 500000FF A00000FF";
    const TextureData texture = DecodeDdsTexture(MakeDds(ramp, "01000000 03000000")).value();

    EXPECT_EQ(texture.layout.levelCount, 3u);
    EXPECT_THAT(texture.DecodeLevel(0).pixels, ElementsAre(0xFF000000, 0xFF000032, 0xFF00006E, 0xFF0000A0));
}

TEST(PixelFormat, CompressionIsExactForColoursThatABlockCanHold)
{
    for (const PixelFormat format : {PixelFormat::Dxt1, PixelFormat::Dxt3, PixelFormat::Dxt5})
    {
        const bool isDxt1 = format == PixelFormat::Dxt1;
        // 6 x 3 needs two blocks, both only partly covered. The right one mixes three colours: for
        // Dxt1 the two end colours and a hole, otherwise the end colours and 0xAA55AA, which is
        // two thirds of the way from green to magenta.
        Image image(6, 3, 0xFFFF00FF);
        image.At(1, 2) = image.At(5, 0) = isDxt1 ? 0 : 0x4400FF00;
        image.At(4, 1) = isDxt1 ? 0xFF00FF00 : 0xFFAA55AA;
        EXPECT_EQ(DecodePixels(format, 6, 3, EncodePixels(format, image)).pixels, image.pixels);
    }
}

TEST(DdsFile, SampleWriterAgreesWithHandWrittenFiles)
{
    for (const DdsCase& c : kBasicDdsCases)
    {
        SCOPED_TRACE(c.name);
        const Bytes file = sample::WriteDds(DecodeDdsTexture(MakeDds(c)).value());
        // The hand-written file stores one level. Decoding adds the 2 x 2 and 1 x 1 levels, and
        // the writer must store all three.
        EXPECT_EQ(ReadDdsLayout(file, DdsFormats::Basic).value().levelCount, 3u);
        ExpectHalves(file, c);
    }
}
} // namespace
