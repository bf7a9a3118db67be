#pragma once

// Items that lie on the ground.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

class CReplyReader;

constexpr size_t kFieldItemRecordSize = 19;

struct FieldItemRecord
{
    uint64_t id = 0;
    int32_t prototypeId = 0; ///< Negative for a pile of gold.
    uint16_t x = 0;          ///< Tenths of a metre, as are `y` and `z`.
    uint16_t y = 0;          ///< 0 when the item lies on the terrain.
    uint16_t z = 0;
    uint8_t count = 0;
};

FieldItemRecord ReadFieldItemRecord(CReplyReader& in);

bool SendCharPickUp(CRequestSink& link, CreatureId characterId, uint64_t fieldItemId, ItemPosWord target);

enum class PickUpKind : uint8_t
{
    Item = 0,
    Gold = 1,
};

/// With neither an item nor gold, `count` is added to the stack at `target`.
struct CharPickUpReply
{
    uint64_t fieldItemId = 0;
    CreatureId characterId = 0;
    ItemPosWord target = 0;
    PickUpKind kind{};
    uint8_t count = 0;
    uint32_t gold = 0;
    ItemRecordBytes item{};
};
Reply<CharPickUpReply> ReadCharPickUp(PacketBytes packet);

/// Drops an item.
bool SendCharPullDown(CRequestSink& link, CreatureId characterId, ItemPosWord item, uint8_t count);

struct CharPullDownReply
{
    CreatureId characterId = 0;
    FieldItemRecord dropped{};
    ItemPosWord source = 0;
};
Reply<CharPullDownReply> ReadCharPullDown(PacketBytes packet);

struct CharFieldItemAddReply
{
    FieldItemRecord item{};
};
Reply<CharFieldItemAddReply> ReadCharFieldItemAdd(PacketBytes packet);

struct CharFieldItemRemoveReply
{
    uint64_t fieldItemId = 0;
};
Reply<CharFieldItemRemoveReply> ReadCharFieldItemRemove(PacketBytes packet);
