#pragma once

// What the social, quest and character handlers tell the player: chat lines, boxes and the error word.

#include "client/game/handlers/KeepReply.h"
#include "client/ui/chat/ChatWorld.h"

#include <string_view>

/// A chat line sent by the own character; nothing without the chat window.
void PrintChatLine(std::string_view text, int type);
/// A box with text `number` of the text table and an OK button.
void ShowTextBox(int number);
