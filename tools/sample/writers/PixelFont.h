#pragma once

// A font of 5 x 7 dots for labels in sample art, so that the sample does not depend on the fonts of a machine. The
// tails of g, j, p, q and y hang two rows below the line, so that a small letter keeps the height of the others.

#include <string_view>

namespace sample
{
/// From the top of a capital to the line that the letters stand on; text is centred on this.
constexpr int kGlyphHeight = 7;
constexpr int kGlyphDescent = 2;
constexpr int kGlyphRows = kGlyphHeight + kGlyphDescent;
constexpr int kGlyphAdvance = 6; ///< The last column is the gap to the next character.

/// Characters that are not printable ASCII have no dots. `row` counts from the top of a capital, up to kGlyphRows.
bool HasDot(char character, int column, int row);

constexpr int GetTextWidth(std::string_view text)
{
    return text.empty() ? 0 : static_cast<int>(text.size()) * kGlyphAdvance - 1;
}
} // namespace sample
