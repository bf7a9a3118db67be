#pragma once

// What the social, quest and character handlers tell the player: chat lines, boxes and the error word.

#include "client/net/protocol/Reply.h"
#include "client/ui/chat/ChatWorld.h"

#include <string_view>

/// A chat line sent by the own character; nothing without the chat window.
void PrintChatLine(std::string_view text, int type);
/// A box with text `number` of the text table and an OK button.
void ShowTextBox(int number);
/// The error word goes to the network data, as for every reply.
void KeepReplyError(uint16_t error);

template <typename Body>
const Reply<Body>& Kept(const Reply<Body>& reply)
{
    KeepReplyError(reply.error);
    return reply;
}
