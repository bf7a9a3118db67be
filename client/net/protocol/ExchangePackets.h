#pragma once

// The exchange between two players, and gold moving between containers.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

/// The steps of an exchange, sent and answered with the same numbers; the exchange window takes the answers.
enum class ExchangeCommand : uint8_t
{
    Propose = 0,
    Accept = 1, ///< The window opens beside the inventory.
    Refuse = 2,
    SetFirstCheck = 3,
    ClearFirstCheck = 4,
    Complete = 5, ///< Text 153.
    Cancel = 6,   ///< Text 154.
    SetSecondCheck = 7,
    ClearSecondCheck = 8,
    /// Never sent: asks the window to hide itself when it is closed and empty while the cursor holds nothing.
    Query = 100,
};

bool SendCharExchangeCmd(CRequestSink& link, CreatureId characterId, CreatureId partnerId, ExchangeCommand command);

struct CharExchangeCmdReply
{
    CreatureId senderId = 0;
    CreatureId partnerId = 0;
    ExchangeCommand command{};
};
Reply<CharExchangeCmdReply> ReadCharExchangeCmd(PacketBytes packet);

enum class ExchangeOfferKind : uint8_t
{
    Item = 0,
    Gold = 1,
    Removal = 2,
};

/// A change on the partner's side. An `Item` without a record sets the count of the one at `place`.
struct CharExchangeItemReply
{
    ItemPosWord place = 0;
    ExchangeOfferKind kind{};
    uint8_t count = 0;
    uint32_t gold = 0;
    ItemRecordBytes item{};
};
Reply<CharExchangeItemReply> ReadCharExchangeItem(PacketBytes packet);

/// The container kinds of the item position word that can hold gold.
enum class GoldContainer : uint8_t
{
    None = 0,
    Purse = 2,
    Exchange = 8,
    Storage = 9,
};

bool SendCharTransferGold(CRequestSink& link, CreatureId characterId, GoldContainer source, GoldContainer target,
                          uint32_t amount);

struct CharTransferGoldReply
{
    CreatureId characterId = 0;
    uint32_t amount = 0;
    GoldContainer source{};
    GoldContainer target{};
};
Reply<CharTransferGoldReply> ReadCharTransferGold(PacketBytes packet);
