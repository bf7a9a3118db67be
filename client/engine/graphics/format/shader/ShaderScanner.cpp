/*
 * Takes tokens off the front of m_rest, the unread remainder of the line, so each successful read
 * moves the position for the next one. The public reads skip blanks first; a failed one leaves the
 * rest standing at the token, so that the caller can try another form there.
 */
#include "client/engine/graphics/format/shader/ShaderScanner.h"

#include <charconv>

namespace
{
template <class Value>
std::optional<Value> TakeNumber(std::string_view& text)
{
    Value value{};
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value out of range, such as 4294967296 for uint32_t, fails here too, and its digits stay
    // unread.
    if (status != std::errc{})
        return std::nullopt;

    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}
} // namespace

bool CShaderScanner::AtEnd()
{
    SkipBlanks();
    return m_rest.empty();
}

bool CShaderScanner::Accept(std::string_view text)
{
    SkipBlanks();
    if (!m_rest.starts_with(text))
        return false;

    m_rest.remove_prefix(text.size());
    return true;
}

std::string_view CShaderScanner::Letters()
{
    SkipBlanks();
    return TakeWhile("abcdefghijklmnopqrstuvwxyz");
}

std::string_view CShaderScanner::Word()
{
    SkipBlanks();
    return TakeWhile("abcdefghijklmnopqrstuvwxyz0123456789");
}

std::optional<uint32_t> CShaderScanner::Number()
{
    SkipBlanks();
    return TakeNumber<uint32_t>(m_rest);
}

std::optional<float> CShaderScanner::Real()
{
    SkipBlanks();
    const auto value = TakeNumber<float>(m_rest);
    if (value)
        Accept("f");
    return value;
}

void CShaderScanner::SkipBlanks()
{
    TakeWhile(" \t\r");
}

std::string_view CShaderScanner::TakeWhile(std::string_view characters)
{
    // When all characters match, find_first_not_of() gives npos and substr() takes the whole rest.
    const std::string_view taken = m_rest.substr(0, m_rest.find_first_not_of(characters));
    m_rest.remove_prefix(taken.size());
    return taken;
}
