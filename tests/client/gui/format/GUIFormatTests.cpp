/*
 * Small inputs written out by hand are passed to the image readers, the line breakers and the
 * number formatters, and the results are compared with exact values. No device or window is
 * needed. The image tests feed whole files and then shortened ones, which must be refused. The
 * text tests turn on byte values, because the second byte of a double-byte character can equal a
 * backslash, which is also the line break.
 */
#include "client/gui/format/GUIImageFile.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/format/TextUtil.h"
#include "tests/support/Hex.h"
#include "tools/sample/writers/VxiWriter.h"

#include <gmock/gmock.h>

TEST(GUIImageFile, ReadsBothRowOrdersAndRefusesACutFile)
{
    constexpr size_t kDescriptorOffset = 17;
    Image picture(1, 2, 0x80102030);
    picture.At(0, 1) = 0xFFFFFFFF;
    Bytes file = sample::WriteVxi(picture);
    EXPECT_EQ(ReadVxiImage(file).value().pixels, picture.pixels);

    // Clearing the descriptor marks the first stored row as the bottom one. The pixel bytes stay
    // as they are, so the same file now reads with its rows swapped.
    file[kDescriptorOffset] = 0;
    EXPECT_THAT(ReadVxiImage(file).value().pixels, testing::ElementsAre(0xFFFFFFFF, 0x80102030));

    // Tries each shorter length down to a single byte, so a cut in the header is covered as well
    // as one in the pixels.
    for (file.pop_back(); !file.empty(); file.pop_back())
        EXPECT_FALSE(ReadVxiImage(file)) << file.size();
}

TEST(GUIImageFile, ReadsBitmapsAsOpaqueBitClearSixteenBitPicturesTopRowFirst)
{
    // Ten bytes, followed in each file by the offset of the pixels: 14 + 40 = 54 (0x36), or 58
    // (0x3A) with one palette entry of 4 bytes.
    constexpr std::string_view kFileHeader = "'BM' 00000000 00000000";
    // A dark palette channel keeps a trace of itself, so that the colour does not turn transparent.
    const Bytes indexed = test::Hex(std::string(kFileHeader) +
                                    " 3A000000"
                                    " 28000000 01000000 01000000 0100 0800 00000000 04000000 00*8 01000000 00000000"
                                    " 05 00 C8 00  00 00 00 00");
    // Rows of three pixels, padded to 12 bytes, bottom row first.
    const Bytes padded =
        test::Hex(std::string(kFileHeader) + " 36000000"
                                             " 28000000 03000000 02000000 0100 1800 00000000 18000000 00*16"
                                             " 0000F8 00F800 F80000 000000  F8F8F8 081018 000000 000000");
    // Each channel keeps its top five bits. The palette entry is stored blue first: red 0xC8 gives
    // 25, and blue 5 would give 0 but is raised to 1. In the second file 08 10 18 becomes blue 1,
    // green 2, red 3.
    const std::pair<const Bytes&, std::vector<uint32_t>> cases[] = {
        {indexed, {25 << 10 | 1}},
        {padded, {0x7FFF, 3 << 10 | 2 << 5 | 1, 0, 0x7C00, 0x03E0, 0x001F}},
    };
    for (const auto& [file, pixels] : cases)
    {
        const CGUIImageFile image = ReadBmpImage(file).value();
        EXPECT_EQ(image.depth, 16);
        EXPECT_EQ(image.pixels, pixels);
    }

    // A wrong signature is no error but yields a picture without pixels, so callers have to check
    // for that too.
    EXPECT_TRUE(ReadBmpImage(test::Hex("'XM' 00*60")).value().pixels.empty());
    // The missing byte is mere row padding, and the file is refused all the same.
    EXPECT_FALSE(ReadBmpImage(ByteView(padded).first(padded.size() - 1)));
}

TEST(GUIImageFile, TheKindIsTheExtensionInAnyCase)
{
    // Only what follows the last dot counts, and a name without a dot has no extension.
    const std::pair<std::string_view, ImageFileKind> cases[] = {
        {"a\\Compo.VXI", ImageFileKind::Vxi},  {"b.Bmp", ImageFileKind::Bmp},   {"c.dib", ImageFileKind::Dib},
        {"d.vxi.tga", ImageFileKind::Unknown}, {"vxi", ImageFileKind::Unknown},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(GetImageFileKind(path), kind) << path;
}

TEST(TextMetrics, WrapsByWidthAndNeverInsideACharacter)
{
    // A digit is 6 pixels wide and a double-byte character 12.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"123", "123"}, {"1234567", "123\\456\\7"},     {"1\\\\2", "1\\2"},
        {"1\\", "1\\"}, {"12\xB0\xA1", "12\\\xB0\xA1"}, {"", ""},
    };
    // Three digits fill the 18 pixels. After "12" a double-byte character would reach 24, so the
    // break comes before it. A doubled backslash in the text becomes one.
    for (const auto& [text, wrapped] : cases)
        EXPECT_EQ(WrapText(text, 18), wrapped);
    // A line loses the space at its end, or the last line the space at its start. "a" and "b" are 7 wide.
    EXPECT_EQ(WrapText("aaa bbb", 30), "aaa\\bbb");
    // Four letters take 28 of the 30 pixels, so the space goes to the last line and is dropped
    // there.
    EXPECT_EQ(WrapText("aaaa bb", 30), "aaaa\\bb");
    EXPECT_EQ(TextPixelWidth("T"), 7);
    EXPECT_EQ(TextPixelWidthTable("T"), 8);
}

TEST(TextMetrics, AJapaneseTextBreaksOnlyAtABackslashOfItsOwn)
{
    // "\x95\x5C" is one character whose second byte is a backslash; "\xB1" a half-width one of a single byte.
    const struct
    {
        std::string_view text;
        bool japanese;
        size_t start;
        // Index of the breaking backslash, or the length of the text if there is none, as for a
        // first byte that has no second.
        size_t at;
    } cases[] = {
        {"ab\\cd", false, 0, 2},    {"ab\\cd", true, 0, 2},  {"\x95\\x\\y", false, 0, 1},
        {"\x95\\x\\y", true, 0, 3}, {"\xB1\\x", true, 0, 1}, {"\x95\\x\\y", true, 4, 5},
        {"\x95\\", true, 0, 2},     {"\x95", true, 0, 1},    {"", true, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLineBreak(c.text, c.japanese, c.start), c.at) << c.text << " " << c.japanese << " " << c.start;
}

TEST(TextUtil, GroupsThousands)
{
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(4294967295u), "4,294,967,295");
    EXPECT_EQ(FormatSignedThousands(-100000), "-100,000");
    // The magnitude 2,147,483,648 does not fit in an int32_t, so simply negating the value would
    // overflow.
    EXPECT_EQ(FormatSignedThousands(INT32_MIN), "-2,147,483,648");
}
