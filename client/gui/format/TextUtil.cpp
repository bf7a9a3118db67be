/*
 * Formats numbers with thousands separators and takes apart names stored in two parts. Both name
 * functions rest on FirstToken, and an empty token makes them return the text unchanged.
 */
#include "client/gui/format/TextUtil.h"

#include "common/base/Text.h"

#include <algorithm>

namespace
{
std::string_view FirstToken(std::string_view text, std::string_view delimiters)
{
    // A text made up of delimiters alone puts `start` at its end, which gives an empty token.
    const size_t start = std::min(text.find_first_not_of(delimiters), text.size());
    size_t end = start;
    while (end < text.size() && delimiters.find(text[end]) == std::string_view::npos)
        end += CharSize(text, end);
    return text.substr(start, end - start);
}
} // namespace

std::string FormatThousands(uint32_t number)
{
    std::string text = std::to_string(number);
    // Works from the right, so the positions still to come do not shift: "1234567" becomes
    // "1234,567", then "1,234,567".
    for (size_t end = text.size(); end > 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return text;
}

std::string FormatSignedThousands(int32_t number)
{
    const auto bits = static_cast<uint32_t>(number);
    // Negates as unsigned, since the lowest int32_t has no positive counterpart: it gives
    // "-2,147,483,648".
    return number < 0 ? '-' + FormatThousands(0u - bits) : FormatThousands(bits);
}

std::string StrTokCopy(std::string_view text, std::string_view delimiters)
{
    const std::string_view token = FirstToken(text, delimiters);
    return std::string(token.empty() ? text : token);
}

std::string StrCutDelimiter(std::string_view text, std::string_view delimiters)
{
    const std::string_view token = FirstToken(text, delimiters);
    if (token.empty())
        return std::string(text);
    // With two delimiter bytes between "Iron" and "Sword", the rest starts at 4 + 2 = 6 and the
    // result is "IronSword". The minimum keeps the offset inside the text when fewer than two
    // bytes follow.
    return std::string(token).append(text.substr(CharStart(text, std::min(token.size() + 2, text.size()))));
}
