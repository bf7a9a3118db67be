#pragma once

// Where the standard controls cut their pictures from the control sheet and the main sheet. The controls and the
// sample art both go by these rectangles, so that what is painted is what is cut.

#include "client/gui/format/InterfaceSheets.h"

#include <array>
#include <optional>

constexpr int kMainSheet = 0;

/// The states of a button's pictures: normal, pressed, hover, disabled.
using StateRects = std::array<SheetRect, 4>;

/// The close button of title bars and message boxes, on the main sheet.
constexpr StateRects kCloseButtonRects = {{{202, 0, 213, 9}, {202, 18, 213, 27}, {202, 9, 213, 18}, {202, 9, 213, 18}}};

/// A framed box is its top, then as many middle strips as its height needs, then its bottom. The middle strip and the
/// bottom overlap by one row, since boxes are built 5 pixels at a time from a strip 5 high.
constexpr SheetRect kFrameTopRect = {0, 0, 256, 15};
constexpr SheetRect kFrameMiddleRect = {0, 38, 256, 43};
constexpr SheetRect kFrameBottomRect = {0, 42, 256, 52};
/// Some windows take a deeper top, which shows more of the frame's body.
constexpr SheetRect kFrameHeaderRect = {0, 0, 256, 22};

/// The scroll parts of message boxes and other framed lists.
constexpr StateRects kScrollUpRects = {
    {{198, 186, 212, 200}, {226, 186, 240, 200}, {212, 186, 226, 200}, {198, 186, 212, 200}}};
constexpr StateRects kScrollDownRects = {
    {{198, 200, 212, 214}, {226, 200, 240, 214}, {212, 200, 226, 214}, {198, 200, 212, 214}}};
constexpr SheetRect kScrollThumbRect = {235, 164, 243, 184};

/// Check boxes: unchecked, checked, disabled, spare, disabled and checked, disabled and unchecked.
constexpr std::array<SheetRect, 6> kCheckBoxRects = {{{181, 220, 197, 236},
                                                      {181, 238, 197, 254},
                                                      {181, 238, 197, 254},
                                                      {181, 220, 197, 236},
                                                      {163, 238, 179, 254},
                                                      {163, 220, 179, 236}}};

/// The page buttons of an input method's candidate bar.
constexpr StateRects kCandidateLeftRects = {
    {{217, 215, 230, 227}, {217, 243, 230, 255}, {217, 229, 230, 241}, {217, 215, 230, 227}}};
constexpr StateRects kCandidateRightRects = {
    {{232, 215, 245, 227}, {232, 243, 245, 255}, {232, 229, 245, 241}, {232, 215, 245, 227}}};

/// The attribute buttons of the character creation, normal, pressed, hover, disabled; and the mark beside the
/// attributes that suit a class.
constexpr StateRects kPlusRects = {{{26, 78, 53, 103}, {26, 128, 53, 153}, {26, 103, 53, 128}, {26, 53, 53, 78}}};
constexpr StateRects kMinusRects = {{{53, 78, 80, 103}, {53, 128, 80, 153}, {53, 103, 80, 128}, {53, 53, 80, 78}}};
constexpr SheetRect kSuitedMarkRect = {129, 72, 156, 97};

/// The previous- and next-page buttons of paged lists (the ranking, the shop's goods), on the rank sheet.
constexpr int kPageButtonSheet = 18;
constexpr StateRects kPreviousPageRects = {{{0, 0, 13, 13}, {0, 26, 13, 39}, {0, 13, 13, 26}, {0, 0, 13, 13}}};
constexpr StateRects kNextPageRects = {{{13, 0, 26, 13}, {13, 26, 26, 39}, {13, 13, 26, 26}, {13, 0, 26, 13}}};

/// The load lights of the channel list, on the icon sheet: low, middle and high.
constexpr int kChannelLightSheet = 69;
constexpr std::array<SheetRect, 3> kChannelLightRects = {{{13, 0, 26, 13}, {26, 0, 38, 13}, {0, 0, 13, 13}}};

/// The nation sheets, one per nation: its emblem; and on the first the banner behind the nation's name.
constexpr int kFirstNationSheet = 60;
constexpr SheetRect kNationEmblemRect = {3, 4, 71, 112};
constexpr SheetRect kNationBannerRect = {132, 117, 257, 167};

/// Tabs of one width class lie in a row of three pictures: normal (also disabled), hover, pressed.
struct TabRow
{
    int widthClass;
    int top;
    int width;
};

constexpr int kTabPictureHeight = 21;
inline constexpr TabRow kTabRows[] = {{2, 232, 42}, {3, 209, 54}, {4, 186, 66}, {5, 163, 78}};

/// State 0 normal, 1 pressed, 2 hover, 3 disabled. Nothing for a width class other than 2 to 5.
constexpr std::optional<SheetRect> TabRect(int widthClass, int state)
{
    for (const TabRow& row : kTabRows)
    {
        if (row.widthClass != widthClass)
            continue;
        const int column = state == 1 ? 2 : state == 2 ? 1 : 0;
        return SheetRect{column * row.width, row.top, (column + 1) * row.width, row.top + kTabPictureHeight};
    }
    return std::nullopt;
}

/// The button sheet's faces for the states normal, pressed, hover, disabled.
constexpr StateRects ButtonStateRects(int widthClass)
{
    return {ButtonRectNormal(widthClass), ButtonRectDown(widthClass), ButtonRectOver(widthClass),
            ButtonRectDisabled(widthClass)};
}
