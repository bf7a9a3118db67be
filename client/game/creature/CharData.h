#pragma once

#include <cstdint>
#include <string>

/// The facts about one character that are not part of the drawn creature: who it is, its side, its numbers and its
/// links to other creatures. The packet handlers fill and change the fields.
struct CharData
{
    /// The character's appearance and side.
    struct Identity
    {
        uint8_t sex = 0; ///< 1 male, 2 female.
        uint8_t stateA = 0;
        uint8_t stateB = 0;
        int8_t nation = 0; ///< Monsters take their prototype's byte.
        uint8_t race = 0;  ///< 0 human, 1 Ormun.
        uint16_t classId = 0;
    };

    /// Fame and membership.
    struct Standing
    {
        uint32_t fame = 0;
        uint32_t mileage = 0;
        uint32_t guildId = 0; ///< 0 for none.
        uint32_t partyId = 0; ///< 0 for none.
        uint32_t secondGuildId = 0;
        uint32_t standingValue = 0;
    };

    /// Hit points and mana, compared unsigned.
    struct Vitals
    {
        int8_t level = 0;
        uint32_t hitPoints = 0;
        uint32_t mana = 0;
        uint32_t maxHitPoints = 0;
        uint32_t maxMana = 0;
    };

    uint32_t id = 0;
    int32_t serial = -1; ///< The manager's counter when the record was added.
    std::string name;
    Identity identity;
    Standing standing;
    Vitals vitals;
    uint8_t peaceMode = 0;
    /// 8 for a statue: the attack code leaves such a target where it stands.
    uint32_t statueMark = 0;
    /// The chat balloon's text.
    std::string speech;
    uint8_t active = 0;
    int32_t targetId = -1; ///< The creature that an effect aimed by this creature should hit.
    int32_t ownerId = -1;  ///< The master of a summoned creature.
    std::string stallTitle;
    uint32_t lastValue = 0;

    /// Empties the three texts.
    void Clear();
    /// Every field, texts included.
    void CopyFrom(const CharData& other);
};

/// The value that marks a statue in `CharData::statueMark`.
constexpr uint32_t kStatueMark = 8;
