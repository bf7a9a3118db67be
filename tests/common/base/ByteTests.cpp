/*
 * Checks the byte reader, the byte writer and the memory file, mostly at their limits: unaligned
 * fields, reads past the end, sizes that overflow and texts that do not fit.
 */
#include "common/base/ByteWriter.h"
#include "common/base/MemoryFile.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

using test::Hex;
using test::ToHex;

TEST(ByteReader, ReadsLittleEndianFieldsAtAnyAlignment)
{
    const Bytes bytes = Hex("FE 3412 FEFFFFFF 0000C03F 0807060504030201 'Ann' 00 'x' 'Full' 'End' 00");
    CByteReader in(bytes);
    EXPECT_EQ(in.I8(), -2);
    EXPECT_EQ(in.U16(), 0x1234);
    EXPECT_EQ(in.I32(), -2);
    EXPECT_EQ(in.F32(), 1.5f);
    EXPECT_EQ(in.U64(), 0x0102030405060708u);
    // All five bytes are consumed, but the text ends at the zero, so the 'x' is skipped. "Full"
    // fills its field and needs no zero.
    EXPECT_EQ(in.FixedText(5), "Ann");
    EXPECT_EQ(in.FixedText(4), "Full");
    EXPECT_EQ(in.TerminatedText(), "End");
    EXPECT_TRUE(in.Ok() && in.AtEnd());
}

TEST(ByteReader, EveryOverrunFailsItForGood)
{
    using Overrun = void (*)(CByteReader&);
    // Each runs with four of five bytes left. The large counts catch wrapping: 0x40000001 x 4
    // bytes is 4 in 32 bits, and 0x100000001 cut to 32 bits is 1, and both would seem to fit.
    constexpr Overrun kOverruns[] = {
        [](CByteReader& in) { EXPECT_EQ(in.U64(), 0u); },
        [](CByteReader& in) { in.Skip(SIZE_MAX); },
        [](CByteReader& in) { in.Seek(6); },
        [](CByteReader& in) { EXPECT_EQ(in.TerminatedText(), ""); },
        [](CByteReader& in) { EXPECT_FALSE(in.Sub(5).Ok()); },
        [](CByteReader& in) { EXPECT_EQ(in.Count(-1, 1), 0u); },
        [](CByteReader& in) { EXPECT_TRUE(in.Vector<uint32_t>(0x40000001).empty()); },
        [](CByteReader& in) { EXPECT_TRUE(in.Vector<uint8_t>(0x100000001).empty()); },
    };
    const Bytes bytes = Hex("01 02 03 04 05");
    for (const Overrun overrun : kOverruns)
    {
        CByteReader in(bytes);
        in.U8();
        overrun(in);
        // Going back to a valid place does not clear the failure.
        in.Seek(0);
        EXPECT_EQ(in.U8(), 0);
        EXPECT_FALSE(in.Ok());
    }
}

TEST(ByteReader, SubReaderStopsAtItsOwnEnd)
{
    const Bytes bytes = Hex("01 02 03");
    CByteReader in(bytes);
    CByteReader sub = in.Sub(1);
    EXPECT_EQ(sub.U16(), 0);
    EXPECT_FALSE(sub.Ok());
    // `Sub` moved the outer reader on by its one byte, and the sub-reader's failure does not reach
    // it.
    EXPECT_EQ(in.U16(), 0x0302);
}

TEST(ByteWriter, WritesFieldsAndCutsTextsBetweenCharacters)
{
    CByteWriter out;
    // The five text bytes leave no room for a closing zero, and cutting one byte would split the
    // last two-byte character, so all of it goes.
    out.U16(0).I32(-2).F32(1.5f).FixedText("a\xB0\xA1\xB0\xA2", 5).PaddedText("Full", 4).PadTo(21);
    out.Patch<uint16_t>(0, 0x1234);
    EXPECT_EQ(ToHex(out.Data()), ToHex(Hex("3412 FEFFFFFF 0000C03F 'a' B0A1 0000 'Full' 0000")));
    // Two bytes at 20 would end at 22, but the data ends at 21.
    EXPECT_THROW(out.Patch<uint16_t>(20, 0), std::out_of_range);
}

TEST(MemoryFile, ReadsUpToItsEndAndNoFurther)
{
    const test::CTempFolder folder;
    const std::string path = folder.Write("data.bin", "HDabcde");
    CMemoryFile file;
    ASSERT_TRUE(file.ReadFile(path, 2));

    char text[8] = {};
    EXPECT_EQ(file.Read(text, 1, 1), 1);
    // Two negatives multiply to 1, and the large pairs wrap to 0 and 4 in 32 bits; each is refused
    // without moving the position.
    for (const auto& [size, count] : {std::pair(1, 5), {-1, 1}, {-1, -1}, {0x10000, 0x10000}, {0x40000001, 4}})
        EXPECT_EQ(file.Read(text, size, count), -1) << size << " x " << count;
    EXPECT_EQ(file.Read(nullptr, 1, 1), -1);
    EXPECT_EQ(*file.Current(), 'b');
    // The result is the new position, not the bytes read: 1 + 4 = 5.
    EXPECT_EQ(file.Read(text, 2, 2), 5);
    EXPECT_STREQ(text, "bcde");
    EXPECT_EQ(file.Current(), nullptr);

    // Skipping all seven bytes leaves nothing to read, which counts as a failure.
    EXPECT_FALSE(file.ReadFile(path, 7));
    EXPECT_FALSE(file.ReadFile(folder.Path("missing.bin")));
    EXPECT_EQ(file.Size(), 0u);
}
