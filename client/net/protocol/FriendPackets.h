#pragma once

// The friend list and the reject list.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <string>
#include <string_view>
#include <vector>

enum class FriendListKind : uint8_t
{
    Friends = 0,
    Rejects = 1,
    FriendByName = 2, ///< Only for removal.
};

/// Refused without a name and for `FriendByName`.
bool SendCharFriendAdd(CRequestSink& link, std::string_view name, FriendListKind list);

/// Names the entry by its identifier, or by its name with `FriendByName`.
bool SendCharFriendDelete(CRequestSink& link, CreatureId entryId, FriendListKind list, std::string_view name);

/// Another character added the player as a friend.
struct CharFriendAddReply
{
    std::string name{};
    CreatureId characterId = 0;
};
Reply<CharFriendAddReply> ReadCharFriendAdd(PacketBytes packet);

/// An entry of either list.
struct FriendRecord
{
    CreatureId id = 0;
    uint32_t flags = 0; ///< Only in the friend list of `CharFriendDBReply`.
    std::string name{};
    uint32_t value = 0; ///< Kept with the entry, never shown.
    uint16_t classId = 0;
    uint8_t level = 0;
    uint32_t presence = 0; ///< 0 while the character is logged out.
};

enum class FriendChange : uint8_t
{
    FriendAdded = 1,
    RejectBecameFriend = 2,
    FriendRemoved = 3,
    RejectAdded = 4,
    FriendBecameReject = 5,
    RejectRemoved = 6,
    FriendLoggedIn = 7,
    FriendLoggedOut = 8,
    FriendRefreshed = 11,
    RejectRefreshed = 12,
    RejectLoggedIn = 13,
    RejectLoggedOut = 14,
    FriendDropped = 17, ///< Only a notice when it names the player.
};

struct CharFriendAckReply
{
    FriendRecord entry{};
    FriendChange change{};
};
Reply<CharFriendAckReply> ReadCharFriendAck(PacketBytes packet);

/// One of the two lists, whole.
struct CharFriendDBReply
{
    FriendListKind list{};
    std::vector<FriendRecord> entries{};
};
Reply<CharFriendDBReply> ReadCharFriendDB(PacketBytes packet);
