#pragma once

// Where the head-up windows cut their pictures. The windows and the sample art go by these rectangles.

#include "client/gui/format/InterfaceSheets.h"

#include <array>

namespace HudArt
{
constexpr int kMainSheet = 0;   ///< "MainGui"
constexpr int kSecondSheet = 1; ///< "MainGui02"
constexpr int kThirdSheet = 2;  ///< "MainGui03"
constexpr int kCompoSheet = 4;  ///< "Compo"

/// Normal, pressed, hover, disabled.
using StateRects = std::array<SheetRect, 4>;

/// The same picture for the hover and the disabled state, as the bars' buttons have it.
constexpr StateRects ThreeFaces(SheetRect normal, SheetRect pressed, SheetRect hover)
{
    return {normal, pressed, hover, hover};
}

// The status bar.
constexpr SheetRect kStatusLeft = {0, 0, 147, 41};
constexpr SheetRect kStatusRight = {0, 41, 90, 81};
constexpr StateRects kStatusExpandRects = ThreeFaces({166, 0, 176, 9}, {166, 18, 176, 27}, {166, 9, 176, 18});
constexpr SheetRect kHitPointBar = {166, 106, 247, 119};
constexpr SheetRect kManaBar = {166, 92, 247, 105};
constexpr SheetRect kExperienceBarLeft = {166, 120, 255, 121};
constexpr SheetRect kExperienceBarRight = {153, 124, 244, 125};
constexpr SheetRect kPanelLeft = {125, 163, 256, 184};
constexpr SheetRect kPanelRight = {125, 202, 231, 223};
constexpr SheetRect kExPanelLeft = {125, 184, 256, 202};
constexpr SheetRect kExPanelRight = {125, 223, 231, 241};

// The main button bar.
constexpr SheetRect kBarHorizontal = {0, 98, 245, 139};
constexpr SheetRect kBarVerticalTop = {0, 0, 41, 256};
constexpr SheetRect kBarVerticalBottom = {125, 0, 166, 12};
constexpr int kBarButtonCount = 9;

/// Button 0 to 8 in the horizontal layout: 27 x 25 cells of the main sheet, the three states side by side. The cells
/// fill the free parts of the sheet around the status bar, the bar's background and the mini map's smallest frame.
constexpr StateRects HorizontalButtonRects(int button)
{
    struct Origin
    {
        int left, top;
    };
    constexpr Origin kOrigins[kBarButtonCount] = {{0, 140},  {81, 140}, {0, 165},  {81, 165}, {0, 190},
                                                  {81, 190}, {0, 215},  {81, 215}, {90, 41}};
    const Origin origin = kOrigins[button];
    const auto cell = [origin](int state) {
        return SheetRect{origin.left + state * 27, origin.top, origin.left + state * 27 + 27, origin.top + 25};
    };
    return ThreeFaces(cell(0), cell(1), cell(2));
}

/// The same in the vertical layout: 28 x 28 cells of the second sheet, a column per state.
constexpr StateRects VerticalButtonRects(int button)
{
    const auto cell = [button](int column) {
        return SheetRect{41 + column * 28, button * 28, 69 + column * 28, button * 28 + 28};
    };
    return ThreeFaces(cell(0), cell(1), cell(2));
}

constexpr StateRects kLayoutToggleRects = ThreeFaces({175, 41, 185, 50}, {175, 59, 185, 68}, {175, 50, 185, 59});
} // namespace HudArt
