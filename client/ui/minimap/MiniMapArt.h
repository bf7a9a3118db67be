#pragma once

// Where the mini map cuts its buttons. The window and the sample art go by these rectangles.

#include "client/ui/hud/HudArt.h"

namespace MiniMapArt
{
/// Faces stacked one under the other, `height` apart: normal, hover (also disabled), pressed.
constexpr HudArt::StateRects StackedFaces(int left, int top, int width, int height)
{
    return HudArt::ThreeFaces({left, top, left + width, top + height},
                              {left, top + 2 * height, left + width, top + 3 * height},
                              {left, top + height, left + width, top + 2 * height});
}

/// On the "Compo" sheet.
constexpr HudArt::StateRects kSizeButtonRects = StackedFaces(246, 90, 10, 9);
/// On the main sheet.
constexpr HudArt::StateRects kZoomInRects = StackedFaces(222, 0, 14, 13);
constexpr HudArt::StateRects kZoomOutRects = StackedFaces(236, 0, 14, 13);
} // namespace MiniMapArt
