#pragma once

// The frame and body picture of a window, written as values:
//
//     constexpr WindowLayout kLayout = {.size = {256, 212}, .frameType = 1, .centred = true};
//     constexpr BodyMark kMarks[] = {
//         Line({2, 5}, {252, 1}, 0xFFAD9369),
//         Box({64, 36}, {129, 19}),
//     };
//
// The body is the frame's middle strip of the control sheet, repeated down to its bottom; marks are laid over it
// before it becomes the window's background. Their places are relative to the body, below the title bar.

#include "client/gui/core/GUITypes.h"
#include "client/gui/format/InterfaceSheets.h"

#include <cstdint>
#include <span>

class CGUIImage;

struct WindowLayout
{
    /// With the title bar, which the frame's top fills, 15 pixels high.
    GUISize size;
    /// 0 no title bar; 1 the title bar with a close box, 2 with a box that shrinks the window to an icon, 3 with both;
    /// 4 and 5 are 0 and 1 for a window with a strip of tabs below its top (`GUIReleaseOffsets.h`).
    int frameType = 0;
    /// On the screen; otherwise the window keeps its place.
    bool centred = false;
    /// Where the frame's end band lies in the body, when not at the body's foot; the rows below it stay clear.
    int endBand = -1;
};

struct BodyMark
{
    static constexpr uint32_t kBoxBorder = 0xFF959595;
    static constexpr uint32_t kBoxInside = 0xC0000000;

    GUIPoint at;
    GUISize size;
    uint32_t outer = kBoxBorder;
    /// Without a border, the mark is filled with the outer colour.
    uint32_t inner = kBoxInside;
    int border = 1;
};

/// A rectangle of one colour.
constexpr BodyMark Line(GUIPoint at, GUISize size, uint32_t colour)
{
    return {at, size, colour, colour, 0};
}

/// The boxes that hold a window's values: a grey border around translucent black, unless given other colours.
constexpr BodyMark Box(GUIPoint at, GUISize size, uint32_t outer = BodyMark::kBoxBorder,
                       uint32_t inner = BodyMark::kBoxInside)
{
    return {at, size, outer, inner, 1};
}

/// The frame's body of that size, with the marks drawn into it. The end band lies at its foot unless given a place;
/// a band placed lower than the foot makes the picture taller.
CGUIImage PaintWindowBody(GUISize size, std::span<const BodyMark> marks = {}, int endBand = -1);
/// A strip of the frame across a picture at height y, with both its ends: as it is at its own width, its middle
/// repeated for a wider picture and cut short for a narrower one.
void BlitFrameStrip(CGUIImage& target, const SheetRect& strip, int y, int width, const CGUIImage& sheet);
/// Lays the marks over a body painted some other way: a translucent mark darkens what it lies on.
void PaintBodyMarks(CGUIImage& body, std::span<const BodyMark> marks);
