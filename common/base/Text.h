#pragma once

// The game's texts are code page 949: a lead byte and the byte after it are one character. That second byte can look
// like an ASCII letter, so whatever cuts a text or changes its case has to walk it from the start, as these do.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr bool IsLeadByte(char byte)
{
    const auto code = static_cast<uint8_t>(byte);
    return code >= 0x81 && code <= 0xFE;
}

/// The size of the character that starts at `position`: 1 or 2, and 0 at or beyond the end.
constexpr size_t CharSize(std::string_view text, size_t position)
{
    if (position >= text.size())
        return 0;
    return IsLeadByte(text[position]) && position + 1 < text.size() ? 2 : 1;
}

/// The last character boundary at or before `position`. The end of the text is a boundary.
size_t CharStart(std::string_view text, size_t position);
size_t CountChars(std::string_view text);

/// The longest run of whole characters, from the start, that fits in `maxSize` bytes.
std::string_view CutText(std::string_view text, size_t maxSize);
/// Fills a C buffer with as many whole characters as fit before a NUL.
void CopyText(std::span<char> buffer, std::string_view text);

constexpr char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only ASCII letters have a case.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
/// Negative, zero or positive, ordering the lower-case forms by unsigned bytes.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

/// Orders the keys of a map regardless of case.
struct LessNoCase
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareNoCase(a, b) < 0; }
};

/// Without the spaces, tabs and line ends at both ends.
std::string_view Trim(std::string_view text);

/// The decimal number that the text starts with, after any white space: 0 if there is none, clamped if too large.
int32_t ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

/// The key under which caches file a name: the sum of (position + 1) x character. Different names can share a key.
constexpr uint32_t NameKey(std::string_view name)
{
    uint32_t key = 0;
    uint32_t weight = 0;
    for (const char c : name)
        key += ++weight * static_cast<uint32_t>(static_cast<int8_t>(c));
    return key;
}
