#pragma once

// How wide the board over a creature is made: its frame comes in pieces ten pixels wide, so the width of its text,
// with room beside it, is rounded down to whole pieces, and the two corners add 42.

#include "client/gui/format/TextMetrics.h"

#include <algorithm>
#include <string_view>

/// The board's width for its first and second line; the second is empty on a board of one line.
inline int SignBoardWidth(std::string_view first, std::string_view second)
{
    int content = TextPixelWidth(first);
    if (second.empty())
        content += 10;
    else
        content = std::max(content, TextPixelWidth(second) + 10);
    return content / 10 * 10 + 42;
}

/// The board's width for its whole text, whose lines end at the first and second backslash, as the board splits it
/// in a single-byte language.
inline int SignBoardWidth(std::string_view text)
{
    const size_t first = text.find('\\');
    if (first == std::string_view::npos)
        return SignBoardWidth(text, {});
    const size_t second = text.find('\\', first + 1);
    const std::string_view secondLine =
        text.substr(first + 1, second == std::string_view::npos ? second : second - first - 1);
    // With nothing on its second line the board has one, as wide as the whole text.
    return secondLine.empty() ? SignBoardWidth(text, {}) : SignBoardWidth(text.substr(0, first), secondLine);
}
