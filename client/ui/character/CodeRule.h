#pragma once

// The four-character code that the player types, hidden, to open the storage, to set its password and to delete a
// character: the rule that it passes, and the texts of the dialogs that ask for it.

#include <cstddef>
#include <string_view>

/// The characters of a code; its field takes no more.
constexpr size_t kCodeLength = 4;

/// At least four bytes, the first four ASCII digits or letters: so four characters, for the first byte of a character
/// beyond ASCII is 0x80 or above.
bool IsValidCode(std::string_view text);

/// "Enter your code": the title of the storage's entry dialog and of the character deletion's first two text sets.
constexpr int kCodeTitleText = 2208;
/// The prompt above the storage's field, and each line of the character deletion until its text set is chosen.
constexpr int kCodePromptText = 2209;
/// "The code must be four letters or digits.": a code that does not pass.
constexpr int kBadCodeText = 617;
