#include "client/game/process/OverlayLayout.h"

#include <algorithm>
#include <numeric>

namespace
{
/// Whether the labels come nearer to another's than the gap, which lets two plates that merely touch read as one.
bool TooNear(const GUIRect& a, const GUIRect& b)
{
    return a.left < b.right + kOverlayGap && b.left < a.right + kOverlayGap && a.top < b.bottom + kOverlayGap &&
           b.top < a.bottom + kOverlayGap;
}

GUIRect Raised(const GUIRect& rect, int lift)
{
    return {rect.left, rect.top + lift, rect.right, rect.bottom + lift};
}
} // namespace

void LayOutOverlays(std::span<OverlayBlock> blocks, std::vector<size_t>& order, std::vector<GUIRect>& taken)
{
    order.resize(blocks.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Ties keep the drawing order; a plain sort, since a stable one would take memory every frame.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return blocks[a].depth != blocks[b].depth ? blocks[a].depth < blocks[b].depth : a < b;
    });
    taken.clear();
    for (const size_t index : order)
    {
        OverlayBlock& block = blocks[index];
        block.lift = 0;
        if (!block.labels)
            continue;
        // Each step rises past one rectangle for good, so the walk ends within as many steps as there are.
        for (bool moved = true; moved;)
        {
            moved = false;
            for (const GUIRect& other : taken)
                if (TooNear(Raised(*block.labels, block.lift), other))
                {
                    block.lift = other.top - kOverlayGap - block.labels->bottom;
                    moved = true;
                }
        }
        taken.push_back(Raised(*block.labels, block.lift));
    }
}
