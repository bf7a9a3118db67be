#pragma once

// The stalls of players and the shops of camps.

#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kStallCustomerCount = 10;

/// An empty title closes the stall.
bool SendCharStallOpen(CRequestSink& link, CreatureId characterId, std::string_view title);

struct CharStallOpenReply
{
    CreatureId characterId = 0;
    std::string title{}; ///< Empty when the stall closes.
};
Reply<CharStallOpenReply> ReadCharStallOpen(PacketBytes packet);

enum class StallItemCommand : uint8_t
{
    Register = 0,
    Remove = 1, ///< From the server it may also report a sale.
    CampRegister = 2,
    CampRemove = 3,
    CampSold = 4, ///< Only from the server.
};

struct CharStallRegisterItemRequest
{
    CreatureId characterId = 0;
    CreatureId ownerId = 0;
    ItemMove move{};
    uint32_t price = 0;
    StallItemCommand command{};
};
bool SendCharStallRegisterItem(CRequestSink& link, const CharStallRegisterItemRequest& request);

struct CharStallRegisterItemReply
{
    CreatureId characterId = 0;
    CreatureId ownerId = 0;
    ItemMove move{};
    uint32_t price = 0;
    StallItemCommand command{};
    std::string buyerName{}; ///< Empty unless the item was sold.
};
Reply<CharStallRegisterItemReply> ReadCharStallRegisterItem(PacketBytes packet);

/// An owner of 0 leaves.
bool SendCharStallEnter(CRequestSink& link, CreatureId characterId, CreatureId ownerId);

struct CharStallEnterReply
{
    CreatureId characterId = 0;
    CreatureId ownerId = 0; ///< 0 when the character leaves.
};
Reply<CharStallEnterReply> ReadCharStallEnter(PacketBytes packet);

struct CharStallItemInfoReply
{
    CreatureId ownerId = 0;
    std::array<CreatureId, kStallCustomerCount> customerIds{}; ///< 0 for a free place.
    uint8_t taxPercent = 0;
    ItemRecordBytes items{};
    /// In the order of the items; a record beyond the last price is not for sale.
    std::vector<uint32_t> prices{};
};
Reply<CharStallItemInfoReply> ReadCharStallItemInfo(PacketBytes packet);
