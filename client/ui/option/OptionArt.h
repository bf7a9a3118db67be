#pragma once

// Where the option window's sound page cuts its pictures from the "Compo" sheet. The window and the sample art go by
// these rectangles.

#include "client/ui/hud/HudArt.h"

namespace OptionArt
{
constexpr int kSheet = HudArt::kCompoSheet;

/// The level gauges' fill, 98 x 14.
constexpr SheetRect kGaugeBar = {110, 100, 208, 114};

/// 16 x 16 faces side by side: normal, pressed, hover (also disabled).
constexpr HudArt::StateRects ArrowFaces(int left, int top)
{
    return HudArt::ThreeFaces({left, top, left + 16, top + 16}, {left + 16, top, left + 32, top + 16},
                              {left + 32, top, left + 48, top + 16});
}
constexpr HudArt::StateRects kLowerRects = ArrowFaces(110, 52);
constexpr HudArt::StateRects kRaiseRects = ArrowFaces(160, 52);
} // namespace OptionArt
