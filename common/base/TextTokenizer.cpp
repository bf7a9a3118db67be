/*
 * Unscrambles a whole file in memory and cuts it into tokens one line at a time. NextToken serves
 * the current line's tokens and calls ReadLine when they run out; ReadLine takes a line off
 * m_unread, and SplitLine fills m_tokens from it. The tokens are views into m_text, so that buffer
 * must not change while they are in use.
 */
#include "common/base/TextTokenizer.h"

#include "common/base/File.h"
#include "common/base/KeyedText.h"
#include "common/base/Text.h"

#include <algorithm>

namespace
{
enum class CharClass : uint8_t
{
    Word,
    Blank,
    Delimiter,
};

constexpr std::array<CharClass, 256> kCharClasses = [] {
    // Zero is Word, so every character not listed below belongs to words, CR and the double quote
    // included.
    std::array<CharClass, 256> classes{};
    for (const char blank : std::string_view(" \t\n"))
        classes[blank] = CharClass::Blank;
    for (const char delimiter : std::string_view("(){}[]<>*/,:;`'=|"))
        classes[delimiter] = CharClass::Delimiter;
    return classes;
}();

CharClass ClassOf(char c)
{
    return kCharClasses[static_cast<uint8_t>(c)];
}

/// Removes and returns the characters of one class that `text` starts with.
std::string_view TakeRun(std::string_view& text, CharClass wanted)
{
    size_t size = 0;
    while (size < text.size() && ClassOf(text[size]) == wanted)
        ++size;
    const std::string_view run = text.substr(0, size);
    text.remove_prefix(size);
    return run;
}

/// Removes and returns what precedes `terminator`, or everything; the terminator goes too.
std::string_view TakeThrough(std::string_view& text, char terminator)
{
    const std::string_view taken = text.substr(0, text.find(terminator));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

std::optional<std::string_view> TakeToken(std::string_view& line)
{
    TakeRun(line, CharClass::Blank);
    if (line.empty() || line.starts_with("//"))
        return std::nullopt;
    // A double quote opens a quoted text only at the start of a token; inside a word, as in ab"c,
    // it is an ordinary character.
    if (line.front() != '"' && ClassOf(line.front()) == CharClass::Word)
        return TakeRun(line, CharClass::Word);

    const std::string_view first = line.substr(0, 1);
    line.remove_prefix(1);
    // An unclosed quote runs to the end of the line, and "" gives an empty token rather than none.
    return first.front() == '"' ? TakeThrough(line, '"') : first;
}
} // namespace

bool CTextTokenizer::Open(std::string_view path, std::string_view key)
{
    if (!OpenBytes(ReadWholeFile(path).value_or(Bytes()), key))
        return false;
    // Set only now because OpenBytes calls Close, which clears the path.
    m_path = path;
    return true;
}

bool CTextTokenizer::OpenBytes(Bytes contents, std::string_view key)
{
    Close();
    m_text = std::move(contents);
    ApplyTextKey(m_text, key);
    m_keyed = !key.empty();
    m_unread = AsText(m_text);
    return !m_unread.empty();
}

void CTextTokenizer::Close()
{
    m_path.clear();
    m_text = Bytes();
    m_unread = {};
    m_lineNumber = 0;
    m_tokenCount = m_nextToken = 0;
}

std::optional<std::string_view> CTextTokenizer::NextToken()
{
    // A loop, because blank lines and comment lines yield no tokens.
    while (m_nextToken == m_tokenCount)
    {
        if (ReadLine() < 0)
            return std::nullopt;
    }
    return m_tokens[m_nextToken++];
}

int CTextTokenizer::ReadLine()
{
    m_tokenCount = m_nextToken = 0;
    if (m_unread.empty())
        return -1;

    const size_t unreadSize = m_unread.size();
    std::string_view line = TakeThrough(m_unread, '\n');
    // For "ab\n" the line has 2 of 3 bytes, so a line feed was found. A last line without one has
    // equal sizes and keeps its CR.
    const bool endedByLineFeed = line.size() < unreadSize;
    if (m_keyed && endedByLineFeed && line.ends_with('\r'))
        line.remove_suffix(1);

    ++m_lineNumber;
    SplitLine(line);
    return static_cast<int>(m_tokenCount);
}

void CTextTokenizer::SplitLine(std::string_view line)
{
    while (m_tokenCount < kMaxLineTokens)
    {
        const std::optional<std::string_view> token = TakeToken(line);
        // With no NUL, find gives npos and the limit is 127 bytes. A two-byte character lying
        // across that limit is dropped whole, which leaves 126.
        if (!token)
            return;
        // Tokens become names and paths, where a NUL would hide whatever follows it.
        m_tokens[m_tokenCount++] = CutText(*token, std::min(token->find('\0'), kMaxTokenSize));
    }
}
