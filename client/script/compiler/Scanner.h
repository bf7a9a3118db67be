#pragma once

#include <string>
#include <string_view>

namespace script
{

struct Token
{
    /// One of the grammar's token codes; 0 at the end of the source.
    int code = 0;
    /// A string literal without its quotes. Valid for the life of the scanner.
    std::string_view text;
    /// The line on which the token ends.
    int line = 0;
};

/// Cuts a source into the longest tokens that match, skipping blanks and comments.
class CScanner
{
public:
    explicit CScanner(std::string_view source);
    CScanner(const CScanner&) = delete;
    CScanner& operator=(const CScanner&) = delete;

    /// Throws CFatalError at a token of more than 4095 bytes.
    Token Next();

private:
    void SkipBlanksAndComments();
    void SkipPast(size_t position, size_t length);

    std::string m_source;
    std::string_view m_rest;
    int m_line = 1;
};

} // namespace script
