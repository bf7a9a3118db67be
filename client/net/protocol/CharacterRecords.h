#pragma once

// The records that describe a character, shared by the packets of both links.

#include "client/net/protocol/WireTypes.h"

#include <array>
#include <limits>
#include <string>

class CReplyReader;
class CRequestWriter;

/// The most gold that a purse holds: all that its field on the wire carries.
constexpr uint32_t kLargestGold = std::numeric_limits<uint32_t>::max();

constexpr size_t kLearnedSkillCount = 40;
constexpr size_t kSlotEquipmentCount = 15;

/// The five attributes in their wire order.
struct BaseAttributes
{
    uint16_t strength = 0;
    uint16_t dexterity = 0;
    uint16_t constitution = 0;
    uint16_t intelligence = 0;
    uint16_t wisdom = 0;
};

BaseAttributes ReadBaseAttributes(CReplyReader& in);

void WriteBaseAttributes(CRequestWriter& out, const BaseAttributes& attributes);

/// The attributes and the points not yet spent on them; 12 bytes.
struct StatRecord
{
    uint16_t unspentPoints = 0;
    BaseAttributes attributes{};
};

StatRecord ReadStatRecord(CReplyReader& in);

/// The 43 bytes that both the slot record and the character record begin with.
struct CharacterProfile
{
    CreatureId id = 0; ///< 0 in an empty character slot.
    std::string name{};
    uint8_t sex = 0; ///< 1 is the race's first model, all else its second.
    uint8_t hair = 0;
    uint8_t face = 0;
    uint8_t race = 0;
    uint16_t classId = 0;
    uint32_t fame = 0;
    uint32_t mileage = 0;
    uint32_t guildId = 0; ///< May carry `kGuildPendingFlag`.
    uint32_t partyId = 0;
    uint8_t level = 0;
};

/// One of the account's characters as the character select shows it; 73 bytes.
struct CharacterSlotRecord
{
    CharacterProfile profile{};
    std::array<uint16_t, kSlotEquipmentCount> equipment{}; ///< Item prototypes by equipment slot.
};

CharacterSlotRecord ReadCharacterSlotRecord(CReplyReader& in);

/// The player's own character on entering the world; 72 bytes.
struct CharacterRecord
{
    CharacterProfile profile{};
    uint32_t gold = 0;
    StatRecord stats{};
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
    uint64_t experience = 0;
    uint8_t retrainsLeft = 0;
};

CharacterRecord ReadCharacterRecord(CReplyReader& in);

struct LearnedSkillRecord
{
    uint16_t skillId = 0; ///< 0 in an empty entry.
    uint8_t grade = 0;
    uint8_t level = 0;
};

/// Every skill and ability of the player; 164 bytes.
struct LearnedSkillBlock
{
    uint16_t skillPoints = 0;
    uint16_t learnedCount = 0; ///< As the server counts them; may exceed the entries.
    std::array<LearnedSkillRecord, kLearnedSkillCount> entries{};
};

LearnedSkillBlock ReadLearnedSkillBlock(CReplyReader& in);
