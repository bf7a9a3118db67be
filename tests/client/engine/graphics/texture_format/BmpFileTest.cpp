/*
 * Builds BMP files from hex text and checks that ReadBmp yields the same picture at each depth and
 * refuses damaged headers, and that WriteBmp produces exact bytes.
 */
#include "client/engine/graphics/format/BmpFile.h"
#include "common/base/Format.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

namespace
{
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

/// Three pixels wide.
Bytes MakeBmp(int pixelOffset, std::string_view height, int bits, std::string_view rest,
              std::string_view compression = "00")
{
    // The headers take 14 + 40 = 54 bytes, so a palette of two four-byte entries moves the pixels
    // to 62.
    return test::Hex(Format("'BM' 00*8 %02X000000 28000000 03000000 %s 0100 %02X00 %s 00*23 %s", pixelOffset, height,
                            bits, compression, rest));
}

TEST(BmpFile, ReadsEveryDepthWithPaddedRows)
{
    // Rows are padded to four bytes and stored bottom first, except in the last file, whose height
    // of -2 means top first.
    const Bytes files[] = {
        MakeBmp(62, "02000000", 1, "FF000000 0000FF00  20000000 C0000000"),
        MakeBmp(62, "02000000", 4, "FF000000 0000FF00  00100000 11000000"),
        MakeBmp(62, "02000000", 8, "FF000000 0000FF00  00000100 01010000"),
        MakeBmp(54, "02000000", 16, "1F00 1F00 007C 0000  007C 007C 1F00 0000"),
        MakeBmp(54, "02000000", 24, "FF0000 FF0000 0000FF 000000  0000FF 0000FF FF0000 000000"),
        MakeBmp(54, "FEFFFFFF", 32, "0000FF00 0000FF00 FF000000  FF000000 FF000000 0000FF00"),
    };
    for (const Bytes& file : files)
        EXPECT_THAT(ReadBmp(file).value().pixels, testing::ElementsAre(kRed, kRed, kBlue, kBlue, kBlue, kRed))
            << int{file[28]} << " bits";
}

TEST(BmpFile, RefusesWhatItCannotRead)
{
    // Two rows of 9 bytes padded to 12 need 24, one more than given.
    EXPECT_FALSE(ReadBmp(MakeBmp(54, "02000000", 24, "00*23")));
    // Offset 50 would lie inside the headers.
    EXPECT_FALSE(ReadBmp(MakeBmp(50, "02000000", 24, "00*24")));
    // The lowest 32-bit integer, which has no positive counterpart.
    EXPECT_FALSE(ReadBmp(MakeBmp(54, "00000080", 24, "00*24")));
    EXPECT_FALSE(ReadBmp(MakeBmp(54, "02000000", 12, "00*24")));
    EXPECT_FALSE(ReadBmp(MakeBmp(54, "02000000", 8, "00*24", "01")));
}

TEST(BmpFile, WritesTwentyFourBitsBottomRowFirst)
{
    Image image(1, 2);
    image.pixels = {0x80010203, 0xFF0A0B0C};
    EXPECT_EQ(
        WriteBmp(image),
        test::Hex(
            "'BM' 3E000000 00*4 36000000 28000000 01000000 02000000 0100 1800 00*4 08000000 00*16 0C0B0A00 03020100"));
}
} // namespace
