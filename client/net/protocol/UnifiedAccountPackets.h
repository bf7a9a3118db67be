#pragma once

// The authentication link: the choice between servers for an account that has characters on several.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The layout of the server choice, counted from the packet's start.
constexpr size_t kUnifiedServerListOffset = 43;
constexpr size_t kUnifiedCharacterListOffset = 183;
constexpr size_t kMaxUnifiedServers = 10;
constexpr size_t kMaxUnifiedCharacters = 30;
/// A character's name in the server choice, terminator included.
constexpr size_t kWideNameSize = 36;

struct UnifiedServerRecord
{
    uint8_t server = 0;
    uint8_t stateFlags = 0;
    uint32_t gold = 0;
};

struct UnifiedCharacterRecord
{
    std::string name{};
    CreatureId id = 0;
    uint16_t classId = 0;
    uint8_t level = 0;
    uint8_t server = 0;
};

/// Servers beyond the 10th and characters beyond the 30th are dropped.
struct AuthUnifiedCharInfoReply
{
    uint8_t windowValue = 0; ///< Handed to the server-character window.
    uint8_t choicesLeft = 0;
    std::array<CreatureId, kCharacterSlotCount> assignedIds{}; ///< 0 for a free slot.
    std::vector<UnifiedServerRecord> servers{};
    std::vector<UnifiedCharacterRecord> characters{};
};
Reply<AuthUnifiedCharInfoReply> ReadAuthUnifiedCharInfo(PacketBytes packet);

/// Sends the first five of `characterIds`. `server` counts from 1.
bool SendAuthUnifiedCharSelect(CRequestSink& link, std::string_view passwordField,
                               std::span<const CreatureId> characterIds, uint8_t server, uint8_t option = 0);

Reply<EmptyReply> ReadAuthUnifiedCharSelect(PacketBytes packet);
