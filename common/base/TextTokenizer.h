#pragma once

#include "common/base/Bytes.h"

#include <array>
#include <optional>
#include <string>

/// Splits a description file into words, quoted texts and one-character delimiters: ( ) { } [ ] < > * / , : ; ` ' = |
///
/// Spaces and tabs separate tokens and "//" starts a comment. Keyed files may end their lines with CR LF; in plain
/// files CR is a character like any other. Tokens stay valid until the next Open or Close.
class CTextTokenizer
{
public:
    /// Further tokens on a line are dropped, and longer ones cut.
    static constexpr size_t kMaxLineTokens = 16;
    static constexpr size_t kMaxTokenSize = 127;

    CTextTokenizer() = default;
    CTextTokenizer(const CTextTokenizer&) = delete;
    CTextTokenizer& operator=(const CTextTokenizer&) = delete;

    /// Without a key the file is plain text. A missing or empty file fails, and gives no tokens.
    bool Open(std::string_view path, std::string_view key = {});
    /// Like Open, for a file that is in memory already.
    bool OpenBytes(Bytes contents, std::string_view key = {});
    void Close();

    /// Nothing at the end of the file.
    std::optional<std::string_view> NextToken();
    /// Drops what is left of the current line and splits the next. Returns its token count, or -1 at the end.
    int ReadLine();

    /// For error messages: the line of the last token, from 1, and the path given to Open.
    int LineNumber() const { return m_lineNumber; }
    const std::string& Path() const { return m_path; }

private:
    void SplitLine(std::string_view line);

    std::string m_path;
    Bytes m_text;
    std::string_view m_unread;
    bool m_keyed = false;
    int m_lineNumber = 0;

    std::array<std::string_view, kMaxLineTokens> m_tokens;
    size_t m_tokenCount = 0;
    size_t m_nextToken = 0;
};
