/*
 * Checks how text is split into tokens, both from bytes in memory and from sample files. Drain
 * pulls tokens until none is left, and Split opens bytes and drains them. Keyed text is decoded
 * while opening and treats carriage returns differently from plain text, so the two forms are
 * tested apart and then against each other.
 */
#include "common/base/Installation.h"
#include "common/base/TextTokenizer.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

namespace
{
using Tokens = std::vector<std::string>;

Tokens Drain(CTextTokenizer& tokenizer)
{
    Tokens tokens;
    while (const auto token = tokenizer.NextToken())
        tokens.emplace_back(*token);
    return tokens;
}

// With the default empty key the contents are read as plain text.
Tokens Split(Bytes contents, std::string_view key = {})
{
    CTextTokenizer tokenizer;
    tokenizer.OpenBytes(std::move(contents), key);
    return Drain(tokenizer);
}
} // namespace

TEST(Tokenizer, SplitsWordsDelimitersQuotesAndComments)
{
    // A quote counts just at the start of a token and ends with its line if left open. Plain text
    // keeps its carriage returns inside tokens, and a word is cut to 127 bytes with the rest
    // dropped.
    const std::pair<std::string, Tokens> cases[] = {
        {"a=b //remark\n\n \t\n// only\nc", {"a", "=", "b", "c"}},
        {"x \"a //b\" y", {"x", "a //b", "y"}},
        {"\"\"a\"b 1/2 c//d", {"", "a\"b", "1", "/", "2", "c"}},
        {"\"open; quote\nnext", {"open; quote", "next"}},
        {"a(b)c{d}e[f]g<h>", {"a", "(", "b", ")", "c", "{", "d", "}", "e", "[", "f", "]", "g", "<", "h", ">"}},
        {"a*b,c:d;e`f'g|-1.5\\", {"a", "*", "b", ",", "c", ":", "d", ";", "e", "`", "f", "'", "g", "|", "-1.5\\"}},
        {"a b\r\nc;\r\n", {"a", "b\r", "c", ";", "\r"}},
        {std::string(200, 'w') + " z", {std::string(127, 'w'), "z"}},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(Split(ToBytes(text)), tokens) << text;
}

TEST(Tokenizer, DropsTheSeventeenthTokenOfALine)
{
    // Delimiters count as tokens too: sixteen semicolons fill the line, "lost" is discarded, and
    // the next line starts afresh.
    Tokens expected(16, ";");
    expected.push_back("next");
    EXPECT_EQ(Split(ToBytes(std::string(16, ';') + "lost\nnext")), expected);
}

TEST(Tokenizer, KeyedFilesLoseOnlyTheCrBeforeALineFeed)
{
    // "a=b\r\nc\r" under the key "key" and the sample mask.
    EXPECT_EQ(Split(test::Hex("AF FD BE C3 CA BF C3"), "key"), (Tokens{"a", "=", "b", "c\r"}));
}

TEST(Tokenizer, KeyedSampleMatchesItsPlainTwin)
{
    CTextTokenizer tokenizer;
    ASSERT_TRUE(tokenizer.Open(test::SampleInstall("Samples/Plain.txt")));
    EXPECT_EQ(tokenizer.NextToken(), "skel");
    EXPECT_EQ(tokenizer.LineNumber(), 2);
    const Tokens plain = Drain(tokenizer);

    // The same tokenizer is used again, so opening must replace the finished file.
    ASSERT_TRUE(tokenizer.Open(test::SampleInstall("Samples/Keyed.txt"), kInstallation.textKey));
    EXPECT_EQ(tokenizer.NextToken(), "skel");
    EXPECT_EQ(Drain(tokenizer), plain);
}

TEST(Tokenizer, AFailedOpenLeavesNothingOfTheFileBefore)
{
    CTextTokenizer tokenizer;
    ASSERT_TRUE(tokenizer.OpenBytes(ToBytes("a b\nc")));
    // Taking "a" leaves "b" waiting on the current line and a second line unread. The failed open
    // must discard both.
    tokenizer.NextToken();
    EXPECT_FALSE(tokenizer.Open(test::SampleInstall("Samples/Missing.txt")));
    EXPECT_EQ(tokenizer.NextToken(), std::nullopt);
    // Empty contents count as a failed open.
    EXPECT_FALSE(tokenizer.OpenBytes({}));
}
