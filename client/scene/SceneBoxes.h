#pragma once

// The notices that the scenes' windows show.

#include <cstdint>

class CMessageBox;

/// A notice of a table text, without buttons, that closes itself after `milliseconds` (the box's default when 0).
CMessageBox& ShowTimedNotice(int text, int milliseconds = 0);
/// A box of a table text in a style of MessageBoxStyle.
CMessageBox& ShowTextBox(int text, uint32_t style);
