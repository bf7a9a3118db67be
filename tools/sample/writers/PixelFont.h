#pragma once

// A font of 5 x 7 dots for labels in sample art, so that the sample does not depend on the fonts of a machine.

#include <string_view>

namespace sample
{
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6; ///< The last column is the gap to the next character.

/// Characters that are not printable ASCII have no dots.
bool HasDot(char character, int column, int row);

constexpr int GetTextWidth(std::string_view text)
{
    return text.empty() ? 0 : static_cast<int>(text.size()) * kGlyphAdvance - 1;
}
} // namespace sample
