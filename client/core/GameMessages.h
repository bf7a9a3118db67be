#pragma once

// Where the game state's own lines go: the chat window's system lines, the screen notices and the main window.

#include <cstdint>
#include <string_view>

/// The chat window's message type of system lines.
constexpr int kSystemLineType = 129;
/// Of the game's own notes, such as a change of control.
constexpr int kNoteLineType = 128;

/// Into the chat window, from the own character, when there is one.
void PrintSystemLine(std::string_view text, int type = kSystemLineType);
/// A screen notice of that colour for `lifetime` milliseconds.
void ShowScreenNotice(std::string_view text, uint32_t colour, float lifetime);
/// Ends the program as closing its window does.
void PostQuitToMainWindow();
