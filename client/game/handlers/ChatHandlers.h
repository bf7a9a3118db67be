#pragma once

// The chat that reaches the player: lines of every kind, whispers, and the notice that chatting was blocked.

#include "client/net/protocol/Reply.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CGameEventHandler;

bool ParseCharChat(CGameEventHandler& link, PacketBytes packet);
bool ParseCharWhisper(CGameEventHandler& link, PacketBytes packet);
bool ParseCharChatBan(CGameEventHandler& link, PacketBytes packet);

/// One line of the event log, to standard error. The text is never read as a format.
void WriteChatLog(uint32_t sender, std::string_view text, int kind);

/// A dice line: a name and two numbers. The name is cut to a character name's size.
struct DiceRoll
{
    std::string name;
    int32_t first = 0;
    int32_t second = 0;
};
/// Nothing unless the text holds a name followed by two numbers.
std::optional<DiceRoll> ParseDiceRoll(std::string_view text);
