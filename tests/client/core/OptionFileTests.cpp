/*
 * Checks how CGameData loads and saves the option file, a record of 48 bytes, and which effect
 * switches it derives from it. Each test works in a temporary folder and compares both the options
 * in memory and the bytes on disk.
 */
#include "client/core/GameData.h"
#include "common/base/File.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
// Words 0-8 as integers, then three floats; 1.0f is 00 00 80 3F.
constexpr const char* kDefaultsHex = "01 00 00 00 01 00 00 00 0F 00 00 00 0F 00 00 00 FF 00 00 00 01 00 00 00 "
                                     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 3F 00 00 80 3F 00 00 80 3F";

TEST(OptionFile, ShortOrMissingFileIsRewrittenWithTheDefaults)
{
    const test::CTempFolder folder;
    const Bytes defaults = test::Hex(kDefaultsHex);
    // No file at all, and one a single byte short of the record.
    for (const size_t size : {size_t{0}, size_t{47}})
    {
        SCOPED_TRACE(size);
        const std::string path = folder.Path("ClientOption.dat");
        // Takes away what the round before wrote, so that size 0 means a missing file.
        RemoveFile(path);
        if (size > 0)
            WriteWholeFile(path, Bytes(size, 0x07));

        CGameData game;
        EXPECT_FALSE(game.LoadOptions(path));
        EXPECT_EQ(game.GetOptions(), ClientOptions{});
        // If the file is still missing, value_or turns that into an empty string that fails the
        // comparison, rather than reading an empty optional.
        EXPECT_EQ(test::ToHex(ReadWholeFile(path).value_or(Bytes{})), test::ToHex(defaults));
    }
}

TEST(OptionFile, WholeRecordIsReadAndALongerFileLeftAlone)
{
    const test::CTempFolder folder;
    Bytes contents = test::Hex("00 00 00 00 01 00 00 00 03 00 00 00 0C 00 00 00 1F 00 00 00 00 00 00 00 "
                               "01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 3F 00 00 00 00 00 00 80 3F");
    // Makes the file 50 bytes long; the two extra bytes must still be there after loading, which
    // shows that it was not rewritten.
    contents.insert(contents.end(), {0xAA, 0xBB});
    const std::string path = folder.Write("ClientOption.dat", contents);

    CGameData game;
    ASSERT_TRUE(game.LoadOptions(path));
    const ClientOptions& options = game.GetOptions();
    EXPECT_EQ(options.tips, 0);
    EXPECT_EQ(options.overlays, 3u);
    EXPECT_EQ(options.effectMute, 1);
    EXPECT_EQ(options.musicMute, 1);
    // Word 9 is 00 00 00 3F, which is 0.5f; word 10 is all zero bits, which is 0.0f.
    EXPECT_EQ(options.effectVolume, 0.5f);
    EXPECT_EQ(options.ambienceVolume, 0.0f);
    EXPECT_EQ(ReadWholeFile(path), contents);

    // Word 3 = 12: both far relations, neutral and hostile; word 4 = 0x1F: the first switch for all, the second own.
    EXPECT_EQ(game.GetEffectSwitches(), (EffectSwitches{.neutralAndHostile = true, .neutral = true, .hostile = true}));
    EXPECT_EQ(game.GetStatusEffectSwitches(),
              (StatusEffectSwitches{{true, true, true, true}, {true, false, false, false}}));
}

TEST(OptionFile, SaveKeepsTheRecordEvenWhenTheFileCannotBeWritten)
{
    const test::CTempFolder folder;
    CGameData game;
    ClientOptions options;
    options.effectRelations = 1;
    options.musicVolume = 0.25f;

    // The folder does not exist, so the write fails and the result is false. The options are
    // adopted all the same and the switches follow them: relation bit 1 turns on the own effects.
    EXPECT_FALSE(game.SaveOptions(folder.Path("missing\\folder\\ClientOption.dat"), options));
    EXPECT_EQ(game.GetOptions(), options);
    EXPECT_TRUE(game.GetEffectSwitches().own);

    const std::string path = folder.Path("ClientOption.dat");
    ASSERT_TRUE(game.SaveOptions(path, options));
    const std::optional<Bytes> written = ReadWholeFile(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(ParseClientOptions(*written), options);
    // Offset 12 is word 3, the relations, and offset 44 is word 11, the music volume: 0.25f is
    // 0x3E800000, stored low byte first.
    EXPECT_EQ(test::ToHex(ByteView(*written).subspan(12, 4)), "01 00 00 00");
    EXPECT_EQ(test::ToHex(ByteView(*written).subspan(44, 4)), "00 00 80 3E");
}
} // namespace
