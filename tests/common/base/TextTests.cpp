/*
 * Checks text handling for a code page in which a character takes one or two bytes, and a second
 * byte may look like an ASCII letter. Cutting, case folding and formatting must therefore step
 * through whole characters. Format is held to C's results where arguments match, and to harmless
 * output where they do not.
 */
#include "common/base/Format.h"
#include "common/base/Text.h"

#include <gmock/gmock.h>

TEST(Text, CutsOnlyBetweenCharacters)
{
    // The second character's trail byte looks like 'A', the third's like a lead byte.
    const std::string_view text = "a\x81\x41\xB0\xA1\xB0\xA1z";
    // The index is the limit in bytes: 2 would split the second character, so 1 byte stays, and 9
    // exceeds the text's 8.
    constexpr size_t kKept[] = {0, 1, 1, 3, 3, 5, 5, 7, 8, 8};
    for (size_t limit = 0; limit < std::size(kKept); ++limit)
        EXPECT_EQ(CutText(text, limit).size(), kKept[limit]) << limit;
    EXPECT_EQ(CountChars(text), 5u);

    char buffer[5];
    // One of the five bytes is for the terminator, and the fourth would split a character, so
    // three are copied.
    CopyText(buffer, text);
    EXPECT_STREQ(buffer, "a\x81\x41");
}

TEST(Text, CaseLeavesTrailBytesAlone)
{
    EXPECT_EQ(ToLower("Q\x81\x41Q"), "q\x81\x41q");
    EXPECT_TRUE(EqualsNoCase("Tree.V3S", "tREE.v3s"));
    EXPECT_FALSE(EqualsNoCase("\x81\x41", "\x81\x61"));
    EXPECT_FALSE(EndsWithNoCase("\x81\x41", "a"));
    EXPECT_TRUE(EndsWithNoCase("Tree.V3S", ".v3s"));
    EXPECT_LT(CompareNoCase("ab", "ABC"), 0);
    // Bytes compare as unsigned, which puts Korean text after ASCII.
    EXPECT_GT(CompareNoCase("\xB0\xA1", "z"), 0);
}

TEST(Text, ParsesNumbersAndKeysNames)
{
    EXPECT_EQ(ParseInt(" -12abc"), -12);
    EXPECT_EQ(ParseInt("99999999999"), INT32_MAX);
    EXPECT_EQ(ParseFloat(" 1.5e1f"), 15.0f);
    EXPECT_EQ(ParseFloat("nan"), 0.0f);
    // Each byte is weighted by its place, counted from 1, and taken as signed, so 0xFF adds 3 *
    // -1.
    EXPECT_EQ(NameKey("ab\xFF"), 97u + 2 * 98 - 3);
}

TEST(Format, FollowsCForMatchingArguments)
{
    EXPECT_EQ(Format("%d|%5d|%-5d|%05d|%+d|%.3d|%%", -7, 42, 42, -42, 1, 5), "-7|   42|42   |-0042|+1|005|%");
    EXPECT_EQ(Format("%u|%d|%02x|%#X|%o|%c", -1, 0xFFFFFFFFu, uint8_t{10}, 255, 8, 'A'), "4294967295|-1|0a|0XFF|10|A");
    EXPECT_EQ(Format("%I64u|%lld", UINT64_MAX, INT64_MIN), "18446744073709551615|-9223372036854775808");
    EXPECT_EQ(Format("%f|%.1f|%07.2f|%g|%.2e", 1.5f, 2.26, -3.14159, 0.25, 1234.0),
              "1.500000|2.3|-003.14|0.25|1.23e+03");
    // A negative width from an argument pads on the right, as in C.
    EXPECT_EQ(Format("%s|%4s|%*s|%.2s", "a", std::string("b"), -3, std::string_view("c"), "def"), "a|   b|c  |de");
}

TEST(Format, SurvivesTextsThatDoNotSuitTheirArguments)
{
    // The argument's own type decides: text is printed even for %d, and 2.9 is cut to 2.
    EXPECT_EQ(Format("%s %d %d %.1f", 12, "name", 2.9, 3), "12 name 2 3.0");
    EXPECT_EQ(Format("[%s][%d]", static_cast<const char*>(nullptr)), "[][]");
    // %n is copied as it stands and uses up no argument, so 5 goes to %d.
    EXPECT_EQ(Format("%n%d 100%", 5), "%n5 100%");
    EXPECT_LE(Format("%99999999999d", 1).size(), 1024u);
    EXPECT_EQ(Format("%.3s", "\xB0\xA1\xB0\xA1"), "\xB0\xA1");
    // The full result has 5 bytes; a limit of 4 would split the last character, so 3 remain.
    EXPECT_EQ(FormatBounded(4, "%d%s", 1, "\xB0\xA1\xB0\xA1"), "1\xB0\xA1");
}
