#pragma once

// Where the battle-ground windows cut their pictures. The windows and the sample art go by these rectangles.

#include "client/gui/format/InterfaceSheets.h"

#include <array>

namespace BattleArt
{
constexpr int kDigitSheet = 65; ///< "Bgui01": the digits and the status bar
constexpr int kBoardSheet = 66; ///< "Bgui02": the score board

constexpr int kDigitWidth = 32;
constexpr int kDigitHeight = 41;
constexpr int kStripHeight = 5;
constexpr int kStripCount = 8;

/// The digit glyphs' top-left corners in the two fonts: 0 to 7 in a row, 8 and 9 apart.
constexpr std::array<std::array<int, 2>, 10> DigitCorners(int row)
{
    std::array<std::array<int, 2>, 10> corners{};
    for (int digit = 0; digit < 8; ++digit)
        corners[static_cast<size_t>(digit)] = {kDigitWidth * digit, row};
    return corners;
}
constexpr auto kFontA = [] {
    auto corners = DigitCorners(146);
    corners[8] = {128, 92};
    corners[9] = {160, 92};
    return corners;
}();
constexpr auto kFontB = [] {
    auto corners = DigitCorners(192);
    corners[8] = {192, 92};
    corners[9] = {224, 92};
    return corners;
}();

constexpr SheetRect DigitRect(const std::array<std::array<int, 2>, 10>& font, int digit)
{
    const auto& corner = font[static_cast<size_t>(digit)];
    return {corner[0], corner[1], corner[0] + kDigitWidth, corner[1] + kDigitHeight};
}

/// The status bar's three pieces and where each lies in its 517 x 89 background.
struct Piece
{
    SheetRect rect;
    int x;
    int y;
};
constexpr Piece kStatusPieces[] = {
    {{0, 0, 128, 68}, 0, 8},
    {{0, 68, 128, 146}, 201, 0},
    {{128, 0, 256, 68}, 390, 8},
};
constexpr int kStatusBackWidth = 517;
constexpr int kStatusBackHeight = 89;

/// The score board: a left edge, five middle pieces and a right edge make 462 x 250.
constexpr SheetRect kBoardLeft = {0, 0, 40, 250};
constexpr SheetRect kBoardMiddle = {40, 0, 120, 250};
constexpr SheetRect kBoardRight = {120, 0, 142, 250};
constexpr int kBoardMiddleCount = 5;
constexpr int kBoardWidth = 462;
constexpr int kBoardHeight = 250;
} // namespace BattleArt
