#include "client/script/compiler/Scanner.h"

#include "client/script/Diagnostics.h"
#include "ScriptGrammar.h"

#include <algorithm>

namespace script
{
namespace
{

using namespace std::string_view_literals;

constexpr size_t kMaxTokenLength = 4095;
constexpr size_t kNowhere = std::string_view::npos;

struct Spelling
{
    std::string_view text;
    int code;
};

constexpr Spelling kKeywords[] = {
    {"true", TOKEN_BOOLVALUE}, {"false", TOKEN_BOOLVALUE}, {"void", TOKEN_VOID},       {"int", TOKEN_INT},
    {"float", TOKEN_FLOAT},    {"bool", TOKEN_BOOL},       {"string", TOKEN_STRING},   {"for", TOKEN_FOR},
    {"while", TOKEN_WHILE},    {"break", TOKEN_BREAK},     {"if", TOKEN_IF},           {"else", TOKEN_ELSE},
    {"switch", TOKEN_SWITCH},  {"case", TOKEN_CASE},       {"default", TOKEN_DEFAULT}, {"continue", TOKEN_CONTINUE},
    {"return", TOKEN_RETURN},
};

/// An operator comes before any that is a prefix of it.
constexpr Spelling kOperators[] = {
    {",", TOKEN_COMMA},
    {";", TOKEN_ENDSTATEMENT},
    {"(", TOKEN_LEFTPARENTHESIS},
    {")", TOKEN_RIGHTPARENTHESIS},
    {"[", TOKEN_LEFTBRACE},
    {"]", TOKEN_RIGHTBRACE},
    {"{", TOKEN_LEFTBRACKET},
    {"}", TOKEN_RIGHTBRACKET},
    {":", TOKEN_COLON},
    {"+=", TOKEN_COMPOUNDADDITION},
    {"-=", TOKEN_COMPOUNDSUBTRACTION},
    {"*=", TOKEN_COMPOUNDMULTIPLICATION},
    {"/=", TOKEN_COMPOUNDDIVISION},
    {"%=", TOKEN_COMPOUNDREMINDER},
    {"&&", TOKEN_AND},
    {"||", TOKEN_OR},
    {"<=", TOKEN_LESSTHANOREQUAL},
    {">=", TOKEN_MORETHANOREQUAL},
    {"==", TOKEN_EQUALITY},
    {"!=", TOKEN_NOTEQUAL},
    {"++", TOKEN_INCREMENT},
    {"--", TOKEN_DECREMENT},
    {"=", TOKEN_ASSIGNMENT},
    {"<", TOKEN_LESSTHAN},
    {">", TOKEN_MORETHAN},
    {"+", TOKEN_ADDITION},
    {"-", TOKEN_SUBTRACTION},
    {"*", TOKEN_MULTIPLICATION},
    {"/", TOKEN_DIVISION},
    {"%", TOKEN_REMINDER},
    {"!", TOKEN_NOT},
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Each Take function removes what it matches from the front of the text, and leaves the text alone otherwise.

bool Take(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    text.remove_prefix(found ? prefix.size() : 0);
    return found;
}

template <class Predicate>
bool TakeRun(std::string_view& text, Predicate belongs)
{
    const auto length = static_cast<size_t>(std::ranges::find_if_not(text, belongs) - text.begin());
    text.remove_prefix(length);
    return length > 0;
}

/// Runs a matcher of several steps, all or nothing.
template <class Matcher>
bool TakeAll(std::string_view& text, Matcher match)
{
    const std::string_view start = text;
    if (match())
        return true;
    text = start;
    return false;
}

bool TakeOptionalBlanks(std::string_view& text)
{
    TakeRun(text, IsBlank);
    return true;
}

bool TakeName(std::string_view& text)
{
    return !text.empty() && IsLetter(text[0]) && TakeRun(text, [](char c) { return IsLetter(c) || IsDigit(c); });
}

bool TakeString(std::string_view& text)
{
    const size_t close = text.starts_with('"') ? text.find('"', 1) : kNowhere;
    text.remove_prefix(close == kNowhere ? 0 : close + 1);
    return close != kNowhere;
}

bool TakeMacroParameters(std::string_view& text)
{
    return TakeAll(text, [&] {
        bool valid = TakeOptionalBlanks(text) && Take(text, "(");
        do
            valid = valid && TakeOptionalBlanks(text) && TakeName(text) && TakeOptionalBlanks(text);
        while (valid && Take(text, ","));
        return valid && Take(text, ")");
    });
}

bool TakeDefine(std::string_view& text)
{
    if (!TakeAll(text, [&] { return Take(text, "#define") && TakeRun(text, IsBlank) && TakeName(text); }))
        return false;
    TakeMacroParameters(text);
    TakeAll(text, [&] { return TakeRun(text, IsBlank) && TakeName(text); });
    return true;
}

/// The text is not empty.
int TakeToken(std::string_view& text)
{
    const std::string_view start = text;
    if (TakeName(text))
    {
        const auto keyword = std::ranges::find(kKeywords, start.substr(0, start.size() - text.size()), &Spelling::text);
        return keyword != std::end(kKeywords) ? keyword->code : TOKEN_ID;
    }
    if (TakeAll(text, [&] { return (Take(text, "0x") || Take(text, "0X")) && TakeRun(text, IsHexDigit); }))
        return TOKEN_INTEGERVALUE;
    if (TakeRun(text, IsDigit))
    {
        const bool fraction = TakeAll(text, [&] { return Take(text, ".") && TakeRun(text, IsDigit); });
        return fraction ? TOKEN_FLOATVALUE : TOKEN_INTEGERVALUE;
    }
    if (TakeString(text))
        return TOKEN_STRINGVALUE;
    for (const Spelling& spelling : kOperators)
    {
        if (Take(text, spelling.text))
            return spelling.code;
    }
    if (TakeAll(text, [&] { return Take(text, "#include") && TakeOptionalBlanks(text) && TakeString(text); }))
        return TOKEN_INCLUDE;
    if (TakeDefine(text))
        return TOKEN_DEFINE;

    text.remove_prefix(1);
    return TOKEN_ERROR;
}

std::string WithPlainLineEnds(std::string_view source)
{
    std::string text;
    text.reserve(source.size());
    for (size_t end; (end = source.find("\r\n")) != kNowhere; source.remove_prefix(end + 1))
        text += source.substr(0, end);
    return text += source;
}

} // namespace

CScanner::CScanner(std::string_view source) : m_source(WithPlainLineEnds(source)), m_rest(m_source) {}

Token CScanner::Next()
{
    SkipBlanksAndComments();
    if (m_rest.empty())
        return {TOKEN_END, {}, m_line};

    const std::string_view start = m_rest;
    const int code = TakeToken(m_rest);
    std::string_view text = start.substr(0, start.size() - m_rest.size());
    if (code == TOKEN_STRINGVALUE)
        text = text.substr(1, text.size() - 2);
    if (text.size() > kMaxTokenLength)
        throw CFatalError(m_line, "token longer than 4095 bytes");
    return {code, text, m_line};
}

void CScanner::SkipBlanksAndComments()
{
    for (;;)
    {
        TakeRun(m_rest, IsBlank);
        if (Take(m_rest, "\n"))
        {
            ++m_line;
        }
        else if (Take(m_rest, "//"))
        {
            SkipPast(m_rest.find_first_of("\n\0"sv), 1);
            ++m_line;
        }
        else if (Take(m_rest, "/*"))
        {
            const size_t end = m_rest.find("*/");
            m_line += static_cast<int>(std::ranges::count(m_rest.substr(0, end), '\n'));
            SkipPast(end, 2);
        }
        else
            return;
    }
}

/// A comment without its end runs to the end of the source.
void CScanner::SkipPast(size_t position, size_t length)
{
    m_rest.remove_prefix(position == kNowhere ? m_rest.size() : position + length);
}

} // namespace script
