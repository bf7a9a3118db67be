#pragma once

// The types of the chat window's lines, which choose a line's colour: the chat kinds of the wire, under which the
// lines of other players arrive, and the client's own lines above them.

#include "client/net/protocol/ChatPackets.h"

namespace ChatType
{
constexpr int kNormal = static_cast<int>(ChatKind::Normal);
constexpr int kParty = static_cast<int>(ChatKind::Party);
constexpr int kGuild = static_cast<int>(ChatKind::Guild);
constexpr int kStall = static_cast<int>(ChatKind::Stall);
constexpr int kShout = static_cast<int>(ChatKind::Shout);
constexpr int kNotice8 = 8;
constexpr int kNotice9 = 9;
constexpr int kWhisper = static_cast<int>(ChatKind::Whisper);
constexpr int kTrade = static_cast<int>(ChatKind::Trade);
constexpr int kCampShop = static_cast<int>(ChatKind::CampShop);
constexpr int kNotice13 = 13;
constexpr int kNation = static_cast<int>(ChatKind::Nation);
constexpr int kNotice15 = 15;
constexpr int kDice = static_cast<int>(ChatKind::Dice);
constexpr int kGameMaster = static_cast<int>(ChatKind::GameMaster);
constexpr int kScreenNotice = 255; ///< Arrives as a chat kind and shows as a screen notice.

constexpr int kInfo = 128;
constexpr int kNotice = 129; ///< Also a refusal or a warning.
constexpr int kNotice130 = 130;
constexpr int kNotice131 = 131;
constexpr int kMemberNews = 132; ///< A party or guild member's zone, level, class, mark or presence.
constexpr int kMemberFell = 133;
constexpr int kMemberRose = 134;
constexpr int kProgress = 140; ///< A quest's count of what is done, a stall's sale.
constexpr int kGuildApplicant = 200;
constexpr int kGuildJoined = 201;
constexpr int kGuildNews = 202;
constexpr int kWorld = 300; ///< A war's news to everyone in the world.
} // namespace ChatType

/// The ARGB colour of a chat line of that type; white for a type without a colour of its own.
uint32_t MessageTypeColor(int type);
