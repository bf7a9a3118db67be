#pragma once

// Where the chat window cuts its pictures. The window and the sample art go by these rectangles.

#include "client/gui/format/InterfaceSheets.h"

#include <array>

namespace ChatArt
{
constexpr int kSmallSheet = 16; ///< The frame of the low layouts, the input row and the mode boxes.
constexpr int kLargeSheet = 17; ///< The frame of the high layouts.
constexpr int kButtonSheet = 0;
constexpr int kLayoutButtonSheet = 4;

/// A frame is its left edge, as many middle pieces as its width needs, and its right edge.
struct FramePieces
{
    SheetRect left;
    SheetRect middle;
    SheetRect right;
};
constexpr FramePieces kSmallFrame = {{0, 0, 21, 121}, {21, 0, 71, 121}, {71, 0, 125, 121}};
constexpr FramePieces kLargeFrame = {{0, 0, 21, 246}, {21, 0, 71, 246}, {71, 0, 125, 246}};

/// Behind the mode boxes, at x 1 and 37 of the input row, 2 pixels above it.
constexpr SheetRect kInputRowLeft = {0, 128, 36, 146};
constexpr SheetRect kInputRowRight = {36, 128, 84, 146};

/// Whisper, shout, trade, party, guild: unchecked, checked, disabled, spare.
constexpr SheetRect ModeBoxRect(int box, int state)
{
    const int left = 128 + (state == 1 ? 16 : 0);
    return {left, box * 16, left + 16, box * 16 + 16};
}

/// Normal, pressed, hover, disabled.
constexpr std::array<SheetRect, 4> kCollapseRects = {
    {{150, 0, 160, 9}, {150, 18, 160, 27}, {150, 9, 160, 18}, {150, 0, 160, 9}}};
constexpr std::array<SheetRect, 4> kLayoutRects = {
    {{244, 60, 254, 69}, {244, 78, 254, 87}, {244, 69, 254, 78}, {244, 60, 254, 69}}};
} // namespace ChatArt
