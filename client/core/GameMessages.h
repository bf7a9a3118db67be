#pragma once

// Where the game state's own lines go: the chat window's system lines, the screen notices and the main window.

#include "client/ui/chat/ChatTypes.h"

#include <cstdint>
#include <string_view>

/// Into the chat window, from the own character, when there is one.
void PrintSystemLine(std::string_view text, int type = ChatType::kNotice);
/// A screen notice of that colour for `lifetime` milliseconds.
void ShowScreenNotice(std::string_view text, uint32_t colour, float lifetime);
/// Ends the program as closing its window does.
void PostQuitToMainWindow();
