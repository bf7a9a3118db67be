/*
 * Pairs the requests that change a character's class, attributes and skills with the replies that
 * report the outcome. The Send functions write to a CRequestSink and return a bool, while the Read
 * functions take raw packet bytes and hand back a plain struct inside a Reply. Replies to class,
 * point and retrain requests bring a StatRecord.
 */
#pragma once

// The player's level, experience, attributes and class.

#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

struct CharAwardExpReply
{
    CreatureId characterId = 0;
    uint32_t experience = 0;
};
Reply<CharAwardExpReply> ReadCharAwardExp(PacketBytes packet);

struct CharLevelUpReply
{
    StatRecord stats{};
    CreatureId characterId = 0;
    uint8_t level = 0;
};
Reply<CharLevelUpReply> ReadCharLevelUp(PacketBytes packet);

struct CharHPRegenReply
{
    CreatureId characterId = 0;
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
};
Reply<CharHPRegenReply> ReadCharHPRegen(PacketBytes packet);

bool SendCharClassUpgrade(CRequestSink& link, CreatureId characterId, uint8_t classId);

struct CharClassUpgradeReply
{
    StatRecord stats{};
    CreatureId characterId = 0;
    uint32_t fame = 0;
    uint8_t level = 0;
    uint8_t classId = 0;
};
Reply<CharClassUpgradeReply> ReadCharClassUpgrade(PacketBytes packet);

// Numbering starts at 1, so a value-initialised RaisedAttribute is 0 and names no attribute.
enum class RaisedAttribute : uint8_t
{
    Strength = 1,
    Dexterity = 2,
    Constitution = 3,
    Intelligence = 4,
    Wisdom = 5,
};

bool SendCharIncreasePoint(CRequestSink& link, CreatureId characterId, RaisedAttribute attribute);

// Does not say which attribute was raised; the outcome shows only in the StatRecord.
struct CharIncreasePointReply
{
    StatRecord stats{};
    CreatureId characterId = 0;
};
Reply<CharIncreasePointReply> ReadCharIncreasePoint(PacketBytes packet);

// Takes no character id, unlike the class and point requests.
bool SendCharStatusRetrain(CRequestSink& link, const StatRecord& stats);

struct CharStatusRetrainReply
{
    StatRecord stats{};
    LearnedSkillBlock skills{};
};
Reply<CharStatusRetrainReply> ReadCharStatusRetrain(PacketBytes packet);

bool SendCharStatusRetrainItem(CRequestSink& link, const StatRecord& stats, ItemPosWord paymentItem);

struct CharStatusRetrainItemReply
{
    StatRecord stats{};
    LearnedSkillBlock skills{};
    // Bits 0-3 hold the container kind and the rest the place, so 0x0052 is place 5 in container
    // kind 2.
    ItemPosWord paymentItem = 0;
    uint32_t gold = 0;
};
Reply<CharStatusRetrainItemReply> ReadCharStatusRetrainItem(PacketBytes packet);
