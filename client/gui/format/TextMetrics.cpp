/*
 * Measures, wraps and splits text by a width table built at compile time. The measuring and
 * wrapping functions add up CharWidth over the characters, so they agree on a line's length except
 * for the wider "T" of TextPixelWidthTable. Most loops step by CharSize, so that the second byte
 * of a double-byte character is not taken for a character or a line break.
 */
#include "client/gui/format/TextMetrics.h"

#include "common/base/Text.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int kWideCharWidth = 12;

struct WidthClass
{
    uint8_t width;
    std::string_view characters;
};

constexpr WidthClass kWidthClasses[] = {
    {3, "Ifijlt"},
    {4, " !\"',.:;J`r"},
    {5, "()"},
    {6, "\x01\x02\x03\x7F#$*+-/0123456789=?[]^_kv{|}"},
    {7, "FLTabcdeghnopqsuxyz"},
    {8, "&<>ABDEHKPRSUVXYZ"},
    {9, "CGNOQ~"},
    {10, "%Ww"},
    {11, "M\\m"},
    {12, "@"},
};

// Spreads the classes into an array indexed by character code. A code that no class lists, such as
// a tab, keeps the width 0.
constexpr auto kCharPixelWidths = [] {
    std::array<uint8_t, 128> widths{};
    for (const WidthClass& widthClass : kWidthClasses)
        for (const char c : widthClass.characters)
            widths[static_cast<uint8_t>(c)] = widthClass.width;
    return widths;
}();

int CharWidth(char firstByte)
{
    const auto code = static_cast<uint8_t>(firstByte);
    return code < kCharPixelWidths.size() ? kCharPixelWidths[code] : kWideCharWidth;
}
} // namespace

int TextPixelWidth(std::string_view text)
{
    int width = 0;
    for (size_t i = 0; i < text.size(); i += CharSize(text, i))
        width += CharWidth(text[i]);
    return width;
}

int TextPixelWidthTable(std::string_view text)
{
    constexpr int kCapitalTWidth = 8;
    int width = 0;
    // Takes any byte from 0x80 up as the first of two. If it is the last byte, the step passes the
    // end and the loop stops.
    for (size_t i = 0; i < text.size(); i += static_cast<uint8_t>(text[i]) < 0x80 ? 1 : 2)
        width += text[i] == 'T' ? kCapitalTWidth : CharWidth(text[i]);
    return width;
}

int LaidOutWidth(std::string_view text, int drawnWidth)
{
    return std::max(TextPixelWidthTable(text), drawnWidth);
}

std::string WrapText(std::string_view text, int maxWidth)
{
    std::string wrapped;
    size_t start = 0;
    int width = 0;
    for (size_t i = 0; i < text.size(); i += CharSize(text, i))
    {
        // Fixed before `i` moves, so the line excludes both the break and the character that did
        // not fit.
        std::string_view line = text.substr(start, i - start);
        if (text[i] == kLineBreak)
        {
            ++i;
            if (i < text.size() && text[i] == kLineBreak)
                ++i;
        }
        else
        {
            // With a maximum of 20, "ab cd" reaches 18 after the space and 25 at the "c". The line
            // "ab " loses its space, and "cd" starts the next one.
            width += CharWidth(text[i]);
            if (width <= maxWidth)
                continue;
            if (line.ends_with(' '))
                line.remove_suffix(1);
        }
        wrapped.append(line).push_back(kLineBreak);
        start = i;
        // The loop's own step skips the character at `i`, so its width has to be counted here.
        width = i < text.size() ? CharWidth(text[i]) : 0;
    }

    std::string_view rest = text.substr(start);
    // Drops a space that overflowed the line before, unless it is all that is left.
    if (rest.size() > 1 && rest.front() == ' ')
        rest.remove_prefix(1);
    return wrapped.append(rest);
}

size_t FindLineBreak(std::string_view text, bool japanese, size_t start)
{
    const auto isLeadByte = [](char c) {
        const auto byte = static_cast<uint8_t>(c);
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    };
    for (size_t at = start; at < text.size(); ++at)
    {
        // Jumps over the second byte, which may equal a backslash, as in 0x83 0x5C. `start` must
        // therefore not point into the middle of a character.
        if (japanese && isLeadByte(text[at]))
            ++at;
        else if (text[at] == kLineBreak)
            return at;
    }
    return text.size();
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // `++end` steps over the break just found. Two breaks in a row leave `start` equal to `end`,
    // and nothing is added.
    for (size_t start = 0, end = 0; start < text.size(); start = ++end)
    {
        while (end < text.size() && text[end] != kLineBreak)
            end += CharSize(text, end);
        if (end > start)
            lines.push_back(text.substr(start, end - start));
    }
    return lines;
}
