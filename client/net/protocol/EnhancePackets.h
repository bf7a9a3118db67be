/*
 * Declares the request and reply pairs for improving items. A Send function returns false without
 * sending when its id is 0, and otherwise returns what the link's send reports. A Read function
 * takes a whole packet and gives back the reply struct, usually with the item's new bytes, wrapped
 * in a Reply.
 */
#pragma once

// Improving items: upgrades, gems, runes, combinations and option grafts.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

// Takes the NPC's id, where the other requests here take the character's.
bool SendCharUpgradeItem(CRequestSink& link, CreatureId npcId);

struct CharUpgradeItemReply
{
    CreatureId characterId = 0;
    uint32_t gold = 0;
    uint8_t materialsLeft = 0;
    uint8_t maxDurability = 0; ///< 0 leaves it as it is.
    // The item's record as raw bytes, at most 255 of them, since the size is sent in one byte.
    ItemRecordBytes item{};
};
Reply<CharUpgradeItemReply> ReadCharUpgradeItem(PacketBytes packet);

// Both positions go out as given; only a character id of 0 is refused.
bool SendCharInstallGem(CRequestSink& link, CreatureId characterId, ItemPosWord equipment, ItemPosWord gem);

struct CharInstallGemReply
{
    CreatureId characterId = 0;
    ItemPosWord equipment = 0;
    ItemPosWord gem = 0;
    ItemRecordBytes item{};
};
Reply<CharInstallGemReply> ReadCharInstallGem(PacketBytes packet);

/// Sets a rune; the server chooses the socket.
bool SendCharRuneSocketKind2(CRequestSink& link, CreatureId characterId, ItemPosWord equipment, ItemPosWord rune);

/// Removes a rune.
bool SendCharRuneSocketKind3(CRequestSink& link, CreatureId characterId, ItemPosWord equipment,
                             ItemPosWord removalItem);

// Answers both rune requests. It has no field for the action, so a caller that needs to know must
// remember what it asked for.
struct CharRuneSocketReply
{
    CreatureId characterId = 0;
    ItemPosWord equipment = 0;
    ItemPosWord rune = 0;
    ItemRecordBytes item{};
};
Reply<CharRuneSocketReply> ReadCharRuneSocket(PacketBytes packet);

// Only the character id is checked, not the count.
bool SendCharItemCompound(CRequestSink& link, CreatureId characterId, ItemPosWord material, ItemPosWord target,
                          uint8_t materialCount);

struct CharItemCompoundReply
{
    CreatureId characterId = 0;
    ItemPosWord material = 0;
    ItemPosWord target = 0;
    uint16_t materialPrototypeId = 0;
    uint8_t materialsLeft = 0;
    ItemRecordBytes item{};
};
Reply<CharItemCompoundReply> ReadCharItemCompound(PacketBytes packet);

bool SendCharItemOptionGraft(CRequestSink& link, CreatureId characterId, uint8_t attribute, ItemPosWord protectionItem);

// Unlike the other item replies here, it carries no character id; the reader starts behind it, at
// the gold.
struct CharItemOptionGraftReply
{
    uint32_t gold = 0;
    ItemPosWord protectionItem = 0;
    ItemRecordBytes item{};
};
Reply<CharItemOptionGraftReply> ReadCharItemOptionGraft(PacketBytes packet);

bool SendCharEnhanceClose(CRequestSink& link, CreatureId characterId);

/// Only the error code matters.
Reply<EmptyReply> ReadCharEnhanceClose(PacketBytes packet);
