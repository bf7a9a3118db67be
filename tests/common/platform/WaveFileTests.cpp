/*
 * Reads wave data through CWaveFile, from a file in a temporary folder and from a resource of the
 * test program, and checks what is left of the object when opening fails.
 */
#include "common/platform/WaveFile.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// Read sets count to the bytes it delivered: asking for 40 with two left returns "ef" and still
// S_OK.
std::string ReadText(CWaveFile& file, size_t count)
{
    Bytes bytes(count);
    EXPECT_EQ(file.Read(bytes, count), S_OK);
    return std::string(AsText(bytes).substr(0, count));
}
} // namespace

TEST(WaveFile, ReadsOnlyTheDataChunkAndCanStartAgain)
{
    const test::CTempFolder folder;
    // The LIST chunk follows the data directly, so a read that went past the six data bytes would
    // return its header.
    const Bytes wave = test::Hex("'RIFF' 32000000 'WAVE' 'fmt ' 10000000 0100 0100 401F0000 401F0000 0100 0800 "
                                 "'data' 06000000 'abcdef' 'LIST' 00000000");
    CWaveFile file;
    ASSERT_EQ(file.Open(folder.Write("a.mnd", wave)), S_OK);
    EXPECT_EQ(ReadText(file, 4), "abcd");
    EXPECT_FALSE(file.IsAtEnd());
    EXPECT_EQ(ReadText(file, 40), "ef");
    EXPECT_TRUE(file.IsAtEnd());
    EXPECT_EQ(ReadText(file, 40), "");
    EXPECT_EQ(file.ResetFile(), S_OK);
    EXPECT_EQ(ReadText(file, 40), "abcdef");
}

TEST(WaveFile, FallsBackToAResourceAndIsClosedAfterAFailure)
{
    CWaveFile file;
    ASSERT_EQ(file.Open("CHIME"), S_OK);
    EXPECT_EQ(ReadText(file, 40), "hi");

    // The failed Open also closes the resource opened before it.
    EXPECT_EQ(file.Open("Missing.wav"), E_FAIL);
    size_t count = 1;
    Bytes bytes(4);
    EXPECT_EQ(file.Read(bytes, count), CO_E_NOTINITIALIZED);
    EXPECT_EQ(file.GetSize(), 0u);
}
