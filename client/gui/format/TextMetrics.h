#pragma once

// Layout by a fixed table of character widths, which needs no font. A double-byte character is 12 pixels wide.

#include <string>
#include <string_view>
#include <vector>

/// Breaks lines inside the game's texts.
constexpr char kLineBreak = '\\';

int TextPixelWidth(std::string_view text);
/// For text in the font of `CNativeEdit`, whose "T" is a pixel wider.
int TextPixelWidthTable(std::string_view text);
/// The room that a text placed by the width table takes where its font draws it `drawnWidth` wide: the table's width,
/// or the drawn one where that is wider, so that its last glyph is neither cut nor run into what follows it.
int LaidOutWidth(std::string_view text, int drawnWidth);

/// The text with a line break wherever the next character would pass `maxWidth`, even inside a word.
/// A doubled break counts as one.
std::string WrapText(std::string_view text, int maxWidth);

/// The lines of a text, without the empty ones. They borrow from it.
std::vector<std::string_view> SplitLines(std::string_view text);

/// Where the first line break from `start` lies, or the text's size. Plain texts break at every backslash byte. The
/// texts of the Japanese language are in code page 932, whose second bytes can be a backslash: with `japanese`, only a
/// backslash that is a character of its own breaks.
size_t FindLineBreak(std::string_view text, bool japanese, size_t start = 0);
