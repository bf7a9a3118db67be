/*
 * Cuts, compares, folds and parses text in which a character may take two bytes. CharStart finds
 * the boundaries for cutting and for the prefix and suffix tests, while CCaseFolder carries the
 * lead-byte state through folding and comparing. The number parsers copy their input, because
 * strtoll and strtod need a terminating NUL.
 */
#include "common/base/Text.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace
{
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

/// Fed a text byte by byte, changes the case of its single-byte characters.
class CCaseFolder
{
public:
    explicit CCaseFolder(char (*fold)(char)) : m_fold(fold) {}

    char operator()(char byte)
    {
        // A trail byte passes unchanged and does not count as a lead itself: in 0x81 0x41 the
        // second byte stays 0x41, though it looks like 'A'.
        const bool isTrail = m_afterLead;
        m_afterLead = !isTrail && IsLeadByte(byte);
        return isTrail ? byte : m_fold(byte);
    }

private:
    char (*m_fold)(char);
    bool m_afterLead = false;
};

std::string Fold(std::string_view text, CCaseFolder fold)
{
    std::string result(text);
    for (char& byte : result)
        byte = fold(byte);
    return result;
}
} // namespace

size_t CharStart(std::string_view text, size_t position)
{
    if (position >= text.size())
        return text.size();

    // Any byte that cannot lead ends a character, so the bytes that can pair up from there.
    size_t run = 0;
    while (run < position && IsLeadByte(text[position - run - 1]))
        ++run;
    // An odd run means that `position` splits a pair. In 41 B0 A1 B0 A1, position 4 has three such
    // bytes before it, so the boundary is 3.
    return position - run % 2;
}

size_t CountChars(std::string_view text)
{
    size_t count = 0;
    for (size_t position = 0; position < text.size(); position += CharSize(text, position))
        ++count;
    return count;
}

std::string_view CutText(std::string_view text, size_t maxSize)
{
    return text.substr(0, CharStart(text, maxSize));
}

void CopyText(std::span<char> buffer, std::string_view text)
{
    if (buffer.empty())
        return;
    const std::string_view fitting = CutText(text, buffer.size() - 1);
    *std::copy(fitting.begin(), fitting.end(), buffer.begin()) = '\0';
}

std::string ToLower(std::string_view text)
{
    return Fold(text, CCaseFolder(ToLower));
}

std::string ToUpper(std::string_view text)
{
    return Fold(text, CCaseFolder(ToUpper));
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    CCaseFolder foldA(ToLower);
    CCaseFolder foldB(ToLower);
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
    {
        if (const int difference = static_cast<uint8_t>(foldA(a[i])) - static_cast<uint8_t>(foldB(b[i])))
            return difference;
    }
    // When the common part is equal, the shorter text sorts first.
    return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    // A cut that would split a character comes out shorter than the prefix, so the sizes differ
    // and the test fails.
    return EqualsNoCase(CutText(text, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // A tail that would begin inside a character is widened to take in the lead byte, so the bytes
    // B0 41 do not end with "a".
    return text.size() >= suffix.size() &&
           EqualsNoCase(text.substr(CharStart(text, text.size() - suffix.size())), suffix);
}

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

int32_t ParseInt(std::string_view text)
{
    using Limits = std::numeric_limits<int32_t>;
    // strtoll saturates on huge input, so the clamp still holds: "99999999999" gives 2147483647.
    const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, Limits::min(), Limits::max()));
}

float ParseFloat(std::string_view text)
{
    // Keeps "inf", "nan" and hexadecimal forms, which strtod would take, out of the game's numbers.
    text = Trim(text);
    // "0x10" is cut to "0" and "inf" to nothing, so both give 0, while "1e5" stays whole.
    const std::string decimal(text.substr(0, text.find_first_not_of("+-.0123456789eE")));
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(std::strtod(decimal.c_str(), nullptr), -kLargest, kLargest));
}
