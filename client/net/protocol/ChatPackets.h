#pragma once

// Chat lines and whispers. The builders refuse an empty text and one that does not fit a packet.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr size_t kMaxChatRecipients = 100;

/// The chat kinds of the wire that the client sends, and that its lines are shown under.
enum class ChatKind : uint8_t
{
    Normal = 0,
    Party = 1,
    Guild = 3,
    Report = 5, ///< A line for the server's log: what the client holds after an error that the server may not see.
    Stall = 6,  ///< To the stall window's chat.
    Shout = 7,
    Whisper = 10,
    Trade = 11, ///< A shout of its own cooldown kind.
    CampShop = 12,
    Nation = 14,
    Dice = 16, ///< A roll: the sender's name and the text twice.
    GameMaster = 17,
};

/// Takes the kinds 0, 1, 3, 5, 7, 8, 9, 11, 14, 16 and 17. `language` is the sender's primary language, or 0. Without
/// `withTerminator` the text goes without its closing zero.
bool SendCharChat(CRequestSink& link, uint8_t kind, std::string_view text, uint16_t language,
                  bool withTerminator = true);

/// A line for 1 to `kMaxChatRecipients` named characters. Takes the kinds 2, 6 and 12.
bool SendCharChatEx(CRequestSink& link, uint8_t kind, std::span<const std::string> recipients, std::string_view text);

struct CharChatReply
{
    CreatureId senderId = 0;
    uint16_t language = 0;
    uint8_t kind = 0;
    std::string text{};
};
Reply<CharChatReply> ReadCharChat(PacketBytes packet);

/// Also refused when a name is empty.
bool SendCharWhisper(CRequestSink& link, std::string_view sender, std::string_view recipient, std::string_view text);

struct CharWhisperReply
{
    std::string sender{};
    std::string recipient{};
    std::string text{}; ///< Empty when the packet is longer than 224 bytes.
};
Reply<CharWhisperReply> ReadCharWhisper(PacketBytes packet);

struct CharChatBanReply
{
    bool banned = false;
};
Reply<CharChatBanReply> ReadCharChatBan(PacketBytes packet);
