#pragma once

#include "client/net/protocol/WireTypes.h"

enum class RelationKind : uint8_t
{
    Player,
    Npc,
    Monster,
    Summon,
    Structure,   ///< A monster that is a destructible object, such as a statue.
    SiegeObject, ///< Or a camp.
};

/// One creature as the relation rules see it.
struct RelationRecord
{
    CreatureId id = 0;
    RelationKind kind = RelationKind::Player;
    uint8_t nation = 0;
    uint32_t guildId = 0; ///< Two creatures without a guild count as being of the same one.
    uint32_t partyId = 0;
    uint8_t warFlag = 0;     ///< 1 or 2 for those who take part in the guild war, as siege objects always do.
    uint16_t objectType = 0; ///< Of a siege object, or of the one that a player rides.
    uint32_t ridingValue = 0;

    bool peaceMode = false;
    bool inCalmArea = false;
    bool hasCastleObjectType = false;
    bool hidden = false; ///< Under status effect 24.
};

/// What holds between the two creatures.
struct RelationPair
{
    uint8_t targetFlags = 0; ///< Those that the character control has for the second creature.
    bool guildsHostile = false;
};
