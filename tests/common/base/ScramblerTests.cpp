/*
 * Checks packet scrambling, the container format built on the same key table, and decompression. A
 * key packs a group and two rows into its three low bytes; a body is XORed with both rows, while a
 * header uses one row and a rotation. Containers are tested in both directions against
 * hand-written bytes and sample files, then with damaged input, which must give no result rather
 * than partial contents.
 */
#include "common/base/Compression.h"
#include "common/base/Container.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/Installation.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

#include <numeric>
#include <thread>

using test::Hex;

namespace
{
std::vector<uint32_t> DrawKeys(CPacketScrambler& scrambler, size_t count)
{
    std::vector<uint32_t> keys(count);
    std::generate(keys.begin(), keys.end(), [&] { return scrambler.NextKey(); });
    return keys;
}

/// "Ember" under each row of the sample key table, worked out apart from this code.
constexpr std::pair<KeyRow, const char*> kScrambledEmber[] = {
    {kItemTableRow, "FE844F1AE3"},   {kSkillTableRow, "1EE76868D7"}, {kMonsterTableRow, "6506FEA7E1"},
    {kMineralVeinRow, "6D35859100"}, {kWordFilterRow, "5EDD44736E"},
};
} // namespace

TEST(Scrambler, BothCiphersFollowTheirByteRulesAtEveryLength)
{
    const KeyTable& table = kInstallation.keyTable;
    // Rows repeat after 40 bytes, so the sizes lie on and around multiples of 40, besides the
    // empty input.
    for (const size_t size : {0, 1, 41, 79, 80, 81, 263})
    {
        Bytes plain(size);
        std::iota(plain.begin(), plain.end(), uint8_t{100});
        Bytes body = plain;
        Bytes header = plain;
        // 0x040902 is group 4 with rows 9 and 2. Those are the last group and the last row, as the
        // next test shows.
        ASSERT_TRUE(ScrambleBody(body, 0x040902));
        CPacketScrambler::ScrambleHeader(header, {3, 7});
        for (size_t i = 0; i < size; ++i)
        {
            ASSERT_EQ(body[i], plain[i] ^ table[4][9][i % 40] ^ table[4][2][i % 40]) << i;
            ASSERT_EQ(header[i], std::rotl<uint8_t>(plain[i] ^ table[3][7][i % 40], 1)) << i;
        }
        CPacketScrambler::UnscrambleHeader(header, {3, 7});
        EXPECT_EQ(header, plain);
    }
}

TEST(Scrambler, RefusesKeysOutsideTheTable)
{
    // In turn: group 5, row 10 as the first row, row 10 as the second, and a stray fourth byte. A
    // refused key must leave the data untouched.
    for (const uint32_t key : {0x050102u, 0x020A01u, 0x02010Au, 0x01020102u})
    {
        Bytes data = Hex("01 02 03");
        EXPECT_FALSE(ScrambleBody(data, key)) << key;
        EXPECT_EQ(data, Hex("01 02 03"));
    }
}

TEST(Scrambler, NoKeyLeavesABodyInTheClear)
{
    for (uint32_t seed = 0; seed < 200; ++seed)
    {
        CPacketScrambler scrambler(seed);
        for (const uint32_t key : DrawKeys(scrambler, 50))
        {
            // Scrambling zeros yields the two rows XORed together. If a key named the same row
            // twice they would cancel and the zeros would come out unchanged.
            Bytes data(8);
            ASSERT_EQ(key >> 16, 2u);
            ASSERT_TRUE(ScrambleBody(data, key));
            ASSERT_NE(data, Bytes(8)) << "seed " << seed;
        }
        ASSERT_EQ(scrambler.NextKey(kLauncherKeyGroup) >> 16, 1u);
    }
}

TEST(Scrambler, TwoThreadsLoseNoStepOfTheSeries)
{
    CPacketScrambler scrambler(1);
    // The series repeats after 50 keys. The two threads together draw 100,000, exactly 2,000
    // rounds, so a step lost between them would shift the last 50 keys.
    const std::vector<uint32_t> cycle = DrawKeys(scrambler, 50);
    std::thread other([&] { DrawKeys(scrambler, 50'000); });
    DrawKeys(scrambler, 50'000);
    other.join();
    EXPECT_EQ(DrawKeys(scrambler, 50), cycle);
}

TEST(Container, ReadsHandWrittenAndSampleFilesOfEveryRow)
{
    const std::optional<Bytes> text = ReadWholeFile(test::SampleInstall("Samples/Plain.txt"));
    ASSERT_TRUE(text);
    for (const auto& [row, scrambled] : kScrambledEmber)
    {
        // 16 starts five literal bytes, and 11 00 00 ends the stream.
        EXPECT_EQ(UnpackContainer(Hex(Format("02000000 'hd' 05000000 16 %s 110000", scrambled)), row),
                  ToBytes("Ember"));
        EXPECT_EQ(PackContainer(AsBytes("Ember"), row), Hex(Format("00000000 05000000 16 %s 110000", scrambled)));
        EXPECT_EQ(LoadContainer(test::SampleInstall(Format("Samples/Row%d%d.gsf", row.group, row.row)), row), text);
    }
}

TEST(Container, HoldsNothingAsWellAsAHighlyCompressedGrid)
{
    // The empty contents and a megabyte of zeros are the two extremes of compression.
    for (const Bytes& contents : {Bytes(), Bytes(1 << 20)})
        EXPECT_EQ(UnpackContainer(PackContainer(contents, kMineralVeinRow), kMineralVeinRow), contents);
}

TEST(Container, DamagedFilesFail)
{
    // The row would turn these plain letters into others, but the control bytes are stored
    // unscrambled, so the damage lies in the sizes and the copy.
    for (const char* file : {
             "FFFFFFFF 05000000 16 'Ember' 110000",     // The header is longer than the file.
             "00000000 04000000 16 'Ember' 110000",     // The body expands too far,
             "00000000 06000000 16 'Ember' 110000",     // or not far enough.
             "00000000 FFFFFFFF 16 'Ember' 110000",     // An absurd size.
             "00000000 08000000 16 'Ember' 5CFF 110000" // A copy from before the start.
         })
        EXPECT_EQ(UnpackContainer(Hex(file), kItemTableRow), std::nullopt) << file;

    // The extra header and the long run make the cuts fall in the header, the sizes and the
    // compressed body.
    const Bytes whole = PackContainer(Bytes(500, 'x'), kItemTableRow, AsBytes("hd"));
    for (size_t size = 0; size < whole.size(); ++size)
        EXPECT_EQ(UnpackContainer(Bytes(whole.begin(), whole.begin() + size), kItemTableRow), std::nullopt) << size;
}

TEST(Compression, ReportsHowMuchOfALargerBufferItFilled)
{
    Bytes output(100);
    // The result is the number of bytes written, not the size of the buffer.
    EXPECT_EQ(DecompressPacket(Hex("16 'Ember' 110000"), output), 5u);
}
