/*
 * Feeds ParseWave small wave files put together from hex chunks, and checks the layout it finds or
 * that it refuses them.
 */
#include "common/platform/format/Wave.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

using test::Hex;

namespace
{
// Claims 255 bytes, more than any file here has; that alone is no reason to reject one.
const std::string kForm = "'RIFF' FF000000 'WAVE' ";
const std::string kFormat = "'fmt ' 10000000 0100 0200 22560000 88580100 0400 1000 ";
const std::string kData = "'data' 04000000 01020304 ";
} // namespace

TEST(Wave, FindsItsChunksBehindPaddedOnesInAnyOrder)
{
    const auto layout = ParseWave(Hex(kForm + "'LIST' 03000000 'abc' 00 " + kData + kFormat));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->format, (PcmFormat{2, 22050, 16}));
    // 12 bytes of form header, 8 of LIST header, 3 of contents, 1 of padding and 8 of data header
    // make 32.
    EXPECT_EQ(layout->dataOffset, 32u);
    EXPECT_EQ(layout->dataSize, 4u);
}

TEST(Wave, KeepsTheExtraBytesOfOtherFormats)
{
    const auto layout = ParseWave(Hex(kForm + "'fmt ' 14000000 1100 0100 22560000 00*6 0400 0200 F903 " + kData));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->formatTag, 0x11);
    EXPECT_EQ(layout->extraFormatBytes, Hex("F903"));
}

TEST(Wave, RejectsWhatIsIncomplete)
{
    // Among these, a form size of 0x1C (28) ends right behind the format chunk and shuts the data
    // out, and 0xFFFFFFF8 plus an 8-byte chunk header wraps to 0 in 32 bits.
    const std::string files[] = {
        "",
        "'RIFX' FF000000 'WAVE' " + kFormat + kData,
        "'RIFF' FF000000 'AVI ' " + kFormat + kData,
        "'RIFF' 1C000000 'WAVE' " + kFormat + kData,
        kForm + kFormat,
        kForm + kData,
        kForm + "'fmt ' 0E000000 0100 0200 22560000 88580100 0400 " + kData,
        kForm + "'fmt ' 12000000 1100 0100 22560000 00*6 0400 0200 " + kData,
        kForm + kFormat + "'data' 05000000 01020304",
        kForm + "'LIST' F8FFFFFF " + kFormat + kData,
    };
    for (const std::string& file : files)
        EXPECT_FALSE(ParseWave(Hex(file))) << file;
}
