/*
 * Works out, in pixels, how far a creature's plate moves sideways to stay on the screen and out
 * from under the windows at its top. OnScreenShift gives the first shift; ClearOfTopWindows keeps
 * or replaces it, using the rectangles that FindTopWindows has gathered. OverlayBlockOf applies a
 * shift to the labels' stored rectangle for the layout.
 */
#include "client/game/process/PlatePlacement.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/OverlayPainter.h"
#include "client/gui/core/GUIManager.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

OverlayBlock OverlayBlockOf(const TAVCreature& creature, const OverlayAnchor& anchor, int shift)
{
    OverlayBlock block{.depth = anchor.screen.z};
    const int x = anchor.x + shift;
    // The stored room is relative to the label point, so it follows the creature; without one the
    // block carries only its depth.
    if (const auto& room = creature.marks.overlayRoom)
        block.labels = GUIRect{x + (*room)[0], anchor.y + (*room)[1], x + (*room)[2], anchor.y + (*room)[3]};
    return block;
}

int OnScreenShift(int x, int middle, int left, int right)
{
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    const auto onScreen = [&](int at) { return at >= 0 && at < screenWidth; };
    if ((!onScreen(x) && !onScreen(middle)) || right - left > screenWidth)
        return 0;
    // At most one side can stick out here, since wider plates have left above. On a screen 1024
    // wide, a plate ending at 1050 moves by -26.
    if (left < 0)
        return -left;
    return right > screenWidth ? screenWidth - right : 0;
}

void FindTopWindows(std::vector<GUIRect>& windows)
{
    // The letters' outline reaches past a plate's edge, so a plate stays this far from such a window.
    constexpr int kClearance = 4;
    windows.clear();
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        manager->ShownRects(windows);
    // Empty rectangles must go before the widening below, which would give them an area.
    std::erase_if(windows, [](const GUIRect& rect) {
        return rect.top > 0 || rect.left >= rect.right || rect.top >= rect.bottom;
    });
    for (GUIRect& rect : windows)
        rect = {rect.left - kClearance, rect.top, rect.right + kClearance, rect.bottom + kClearance};
}

int ClearOfTopWindows(std::span<const GUIRect> windows, int shift, int left, int top, int right, int bottom)
{
    const int screenWidth = BaseGraphicsLayer::GetScreenWidth();
    const auto fits = [&](int moved) {
        const GUIRect plate{left + moved, top, right + moved, bottom};
        return plate.left >= 0 && plate.right <= screenWidth &&
               std::none_of(windows.begin(), windows.end(), [&](const GUIRect& w) { return Overlaps(w, plate); });
    };
    if (fits(shift))
        return shift;
    std::optional<int> best;
    // Each candidate is a whole shift from the unmoved plate, not an addition to `shift`. For a
    // plate from 100 to 200 and a window from 150 to 300 they are -50 and 200; if both fit and
    // `shift` is 0, -50 wins.
    for (const GUIRect& window : windows)
        for (const int moved : {window.left - right, window.right - left})
            if (fits(moved) && (!best || std::abs(moved - shift) < std::abs(*best - shift)))
                best = moved;
    return best.value_or(shift);
}
