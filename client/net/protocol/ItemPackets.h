#pragma once

// Moving, using, dropping and picking up items.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

class CReplyReader;
class CRequestWriter;

struct ItemMove
{
    ItemPosWord source = 0;
    ItemPosWord target = 0;
    uint8_t count = 0;
};

ItemMove ReadItemMove(CReplyReader& in);

void WriteItemMove(CRequestWriter& out, const ItemMove& move);

bool SendCharTakeItem(CRequestSink& link, CreatureId characterId, const ItemMove& move);

struct CharTakeItemReply
{
    CreatureId characterId = 0;
    ItemMove move{};
};
Reply<CharTakeItemReply> ReadCharTakeItem(PacketBytes packet);

/// `first` goes to the place of `second`, which goes to the cursor.
bool SendCharSwapItem(CRequestSink& link, CreatureId characterId, const ItemMove& first, const ItemMove& second);

struct CharSwapItemReply
{
    CreatureId characterId = 0;
    ItemMove first{};
    ItemMove second{};
};
Reply<CharSwapItemReply> ReadCharSwapItem(PacketBytes packet);

bool SendCharSplitItem(CRequestSink& link, CreatureId characterId, const ItemMove& move);

struct CharSplitItemReply
{
    CreatureId characterId = 0;
    ItemMove move{};
    ItemRecordBytes newItem{};
};
Reply<CharSplitItemReply> ReadCharSplitItem(PacketBytes packet);

/// Refused when the user or the target is 0, as is the next.
bool SendCharUseItem(CRequestSink& link, CreatureId userId, CreatureId targetId, ItemPosWord item);

bool SendCharUseCashItem(CRequestSink& link, CreatureId userId, CreatureId targetId, ItemPosWord item);

/// Also the layout of CharUseCashItem.
struct CharUseItemReply
{
    CreatureId userId = 0;
    CreatureId targetId = 0;
    ItemPosWord item = 0;
    uint8_t remainingCount = 0;
};
Reply<CharUseItemReply> ReadCharUseItem(PacketBytes packet);

struct CharQuickSlotMoveRequest
{
    ItemPosWord source = 0;
    ItemPosWord target = 0;
    uint8_t swapFlag = 0;
    uint16_t id = 0; ///< An item prototype or a skill.
    uint8_t grade = 0;
    uint8_t level = 0;
};
bool SendCharQuickSlotMove(CRequestSink& link, const CharQuickSlotMoveRequest& request);

struct CharQuickSlotMoveReply
{
    ItemPosWord source = 0;
    ItemPosWord target = 0;
    uint8_t swapFlag = 0;
};
Reply<CharQuickSlotMoveReply> ReadCharQuickSlotMove(PacketBytes packet);

struct CharDisappearItemReply
{
    ItemPosWord item = 0;
    uint8_t remainingCount = 0;
    bool announced = false;
};
Reply<CharDisappearItemReply> ReadCharDisappearItem(PacketBytes packet);

enum class ItemGrantKind : uint8_t
{
    Offer = 0,
    Accepted = 1,
    NoRoom = 2,
};

/// Accepts an offered item when `place` lies in the inventory, and declines it otherwise.
bool SendCharItemGrant(CRequestSink& link, CreatureId characterId, uint64_t grantId, uint16_t prototypeId,
                       ItemPosWord place);

struct CharItemGrantReply
{
    uint64_t grantId = 0;
    CreatureId characterId = 0;
    uint16_t prototypeId = 0;
    uint8_t count = 0;
    ItemGrantKind kind{};
};
Reply<CharItemGrantReply> ReadCharItemGrant(PacketBytes packet);
