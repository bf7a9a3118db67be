#pragma once

// Buying, selling and repairing.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <span>

constexpr size_t kMaxTradeItemSize = 58;

enum class TradeKind : uint8_t
{
    Buy = 0,
    BuyAlternative = 1,
    Sell = 2,
    BuyByRecord = 3,
    BuyWithItem = 4,
};

/// Refused when the item record is longer than any item's.
struct CharTradeItemRequest
{
    CreatureId characterId = 0;
    CreatureId partnerId = 0; ///< The NPC, the camp or the owner of the stall.
    TradeKind kind{};
    uint16_t prototypeId = 0; ///< Of the item bought.
    ItemPosWord source = 0;   ///< The item sold, or its place in a stall or camp shop.
    ItemPosWord target = 0;   ///< Where an item from a stall or camp shop goes.
    uint8_t count = 0;
    ItemPosWord paymentItem = 0;     ///< For `BuyWithItem`.
    std::span<const uint8_t> item{}; ///< A serialised item record, or nothing.
};
bool SendCharTradeItem(CRequestSink& link, const CharTradeItemRequest& request);

struct CharTradeItemReply
{
    CreatureId characterId = 0;
    uint32_t gold = 0;
    uint32_t mileage = 0;
    ItemPosWord paymentItem = 0;
    ItemPosWord soldItem = 0;
    uint8_t count = 0;
    ItemRecordBytes boughtItem{}; ///< Empty after a sale.
};
Reply<CharTradeItemReply> ReadCharTradeItem(PacketBytes packet);

bool SendCharRepairItem(CRequestSink& link, CreatureId npcId, ItemPosWord item);

struct CharRepairItemReply
{
    CreatureId characterId = 0;
    uint32_t price = 0;
    ItemPosWord item = 0;
};
Reply<CharRepairItemReply> ReadCharRepairItem(PacketBytes packet);

bool SendCharRepairAllItem(CRequestSink& link, CreatureId npcId);

struct CharRepairAllItemReply
{
    CreatureId characterId = 0;
    uint32_t price = 0;
};
Reply<CharRepairAllItemReply> ReadCharRepairAllItem(PacketBytes packet);

struct CharNPCInfoReply
{
    CreatureId npcId = 0;
    uint32_t value = 0; ///< Kept in the NPC's definition.
};
Reply<CharNPCInfoReply> ReadCharNPCInfo(PacketBytes packet);
