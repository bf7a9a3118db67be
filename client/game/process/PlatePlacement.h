#pragma once

// Where a creature's plate (its name, boards, marks and bar) stands sideways: whole on the screen, and clear of the
// windows that stand along the screen's top.

#include "client/game/process/OverlayLayout.h"
#include "client/gui/core/GUITypes.h"

#include <span>
#include <vector>

class TAVCreature;
struct OverlayAnchor;

/// What the layout weighs of a creature: its labels where they stood around its label point last frame, moved
/// `shift` sideways.
OverlayBlock OverlayBlockOf(const TAVCreature& creature, const OverlayAnchor& anchor, int shift);

/// How far a plate from `left` to `right` moves sideways to lie whole on the screen, while its creature is on it: its
/// label point at `x` or its middle at `middle`. A plate wider than the screen stays where it is.
int OnScreenShift(int x, int middle, int left, int right);

/// The shown windows that stand along the screen's top, in `windows`, widened by the clearance that a plate keeps.
void FindTopWindows(std::vector<GUIRect>& windows);

/// How far a plate from `left` to `right` over the rows `top` to `bottom`, already moved `shift` to lie on the screen,
/// moves on so that none of the windows along the screen's top lies over it: the mini map and the frames that stand
/// there for good would otherwise hide a board at that side whenever its creature stands beneath them. It goes to the
/// nearer side of such a window that keeps it on the screen and clear of the others; where there is none it stays.
int ClearOfTopWindows(std::span<const GUIRect> windows, int shift, int left, int top, int right, int bottom);
