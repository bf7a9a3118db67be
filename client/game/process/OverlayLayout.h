#pragma once

#include "client/gui/core/GUITypes.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

/// One creature's overlays as the frame lays them out: where its names, boards, speech and bar would stand at their
/// own place over it. The layout says how far up they go instead.
struct OverlayBlock
{
    float depth = 0;               ///< Of the creature's middle; the nearer is the smaller.
    std::optional<GUIRect> labels; ///< Nothing for a creature that draws none.
    int lift = 0;                  ///< Out: the rows by which its labels rise, 0 or less.
};

/// The rows left clear between one creature's labels and what stands above it.
inline constexpr int kOverlayGap = 6;

/// The nearest creature's labels keep their place; a farther creature's labels that would cover a nearer one's, or
/// come nearer to them than the gap, rise until they stand clear above them, the gap between, even off the screen's
/// top. Labels that cover only a nearer figure keep their
/// place over their own creature, so that each name stays with whom it belongs to. `order` and `taken` are working
/// room that the caller keeps from frame to frame.
void LayOutOverlays(std::span<OverlayBlock> blocks, std::vector<size_t>& order, std::vector<GUIRect>& taken);
