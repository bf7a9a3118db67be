#pragma once

// What the stand-in's authentication server knows of the account's characters: its five slots and its nation.

#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteWriter.h"

#include <array>
#include <cstdint>
#include <string>

namespace standin
{
struct SlotCharacter
{
    uint32_t id = 0; ///< 0 for an empty slot.
    std::string name;
    uint8_t sex = 1;
    uint8_t hair = 1;
    uint8_t face = 1;
    uint8_t race = 0;
    uint16_t classId = 1;
    uint32_t fame = 0;
    uint32_t guildId = 0;
    uint8_t level = 1;
    /// Points not yet placed, then strength, dexterity, constitution, intelligence and wisdom: what a new character
    /// starts with, and for the sample characters what their class gives at their level.
    uint16_t unspentPoints = 0;
    std::array<uint16_t, 5> attributes{20, 20, 20, 20, 20};
    std::array<uint16_t, 15> equipment{};
    /// Of the character's guild, when it has one.
    uint8_t guildNation = 0;
    std::string guildName;
};

/// The 43 bytes with which both a character-list slot and the character record of a game login begin; `mileage` is
/// the marks that the character holds.
inline void WriteCharacterHead(CByteWriter& out, const SlotCharacter& character, uint32_t mileage = 0)
{
    out.U32(character.id)
        .FixedText(character.name, kCharacterNameSize)
        .U8(character.sex)
        .U8(character.hair)
        .U8(character.face)
        .U8(character.race)
        .U16(character.classId)
        .U32(character.fame)
        .U32(mileage)
        .U32(character.guildId)
        .U32(0)
        .U8(character.level);
}

struct CharSelectState
{
    CharSelectState()
    {
        slots[0] = {.id = 5001,
                    .name = "Rowan",
                    .sex = 1,
                    .hair = 2,
                    .face = 1,
                    .race = 0,
                    .classId = 1,
                    .fame = 12345,
                    .level = 12,
                    .unspentPoints = 3,
                    .attributes = {31, 20, 31, 20, 20},
                    .equipment = {0, 202, 0, 0, 0, 601, 0, 0, 0, 0, 0, 701}};
        slots[3] = {.id = 5002,
                    .name = "Ilse",
                    .sex = 2,
                    .hair = 6,
                    .face = 3,
                    .race = 0,
                    .classId = 3,
                    .fame = 900,
                    .guildId = 77,
                    .level = 7,
                    .attributes = {20, 26, 20, 26, 20},
                    .equipment = {0, 204, 0, 0, 0, 601, 0, 0, 0, 0, 0, 1501},
                    .guildNation = 2,
                    .guildName = "Lanterns"};
    }

    /// Leaves the account without characters and without a nation, as a new one is.
    void MakeEmpty()
    {
        slots = {};
        nation = 0;
    }

    std::array<SlotCharacter, 5> slots{};
    /// 0 before the account has chosen, then 1 to 3.
    uint8_t nation = 1;
    /// Of the user login reply; 4 may use every administrator command of the chat.
    uint16_t userLevel = 0;
    /// What a deletion must be confirmed with.
    std::string deleteCode = "1234";
    /// A created character's id follows the account's own; the players whom the world shows begin at 6001.
    uint32_t nextCharacterId = 5003;
    /// The error that the next request of the character select gets instead of its answer; 0 for none.
    uint16_t nextError = 0;
};
} // namespace standin
