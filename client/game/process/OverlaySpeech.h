#pragma once

// The words that a creature says, over its head.

#include "client/gui/core/GUITypes.h"

#include <cstddef>
#include <optional>
#include <string>

class COverlayPainter;
class TAVCreature;

/// The position of the first backslash from `start` that is a character of its own, or the text's size. In the
/// double-byte language a backslash can be the trail byte of a character, which does not break the text.
size_t FindLineBreak(const std::string& text, size_t start);

/// Words over a creature, wrapped at 300 pixels and cut into at most three lines at their backslashes, in the
/// creature's group of line labels; a line label without a line is emptied. The group is the lines' own: the name, the
/// boards and an NPC's name lines have the other labels, so no label changes its text from frame to frame. The lines
/// are centred over the label point at `anchorX`, move in together from a side of the screen, and move aside together,
/// as a plate does, where a window along the screen's top would lie over them. Where their letters would fall on the
/// creature's own plate, `plate`, drawn before them, they rise together until the lowest stands clear above it, so
/// that a speaking keeper's words never run through her board, her name or her marks.
void DrawWords(COverlayPainter& painter, TAVCreature& creature, const std::string& words, int anchorX, int y,
               const std::optional<GUIRect>& plate, std::optional<GUIRect>& room);
