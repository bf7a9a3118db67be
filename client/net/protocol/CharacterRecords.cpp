/*
 * Reads the character records field by field from a reader that the calling packet function owns,
 * and writes the attributes back. The larger records are built from the smaller ones: the slot and
 * the full character both start with the profile. Nothing here checks for a short packet; that is
 * left to the caller and its reader.
 */
#include "client/net/protocol/CharacterRecords.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

CharacterProfile ReadCharacterProfile(CReplyReader& in)
{
    // The numeric fields take 27 of the 43 bytes, which leaves 16 for the name. The class has two
    // bytes here but only one in a player's broadcast delta.
    return {
        .id = in.U32(),
        .name = in.Name(),
        .sex = in.U8(),
        .hair = in.U8(),
        .face = in.U8(),
        .race = in.U8(),
        .classId = in.U16(),
        .fame = in.U32(),
        .mileage = in.U32(),
        .guildId = in.U32(),
        .partyId = in.U32(),
        .level = in.U8(),
    };
}

LearnedSkillRecord ReadLearnedSkillRecord(CReplyReader& in)
{
    return {.skillId = in.U16(), .grade = in.U8(), .level = in.U8()};
}

} // namespace

BaseAttributes ReadBaseAttributes(CReplyReader& in)
{
    return {
        .strength = in.U16(),
        .dexterity = in.U16(),
        .constitution = in.U16(),
        .intelligence = in.U16(),
        .wisdom = in.U16(),
    };
}

void WriteBaseAttributes(CRequestWriter& out, const BaseAttributes& attributes)
{
    // Must keep the order of `ReadBaseAttributes`, five words or 10 bytes in all.
    out.U16(attributes.strength).U16(attributes.dexterity).U16(attributes.constitution);
    out.U16(attributes.intelligence).U16(attributes.wisdom);
}

StatRecord ReadStatRecord(CReplyReader& in)
{
    return {.unspentPoints = in.U16(), .attributes = ReadBaseAttributes(in)};
}

CharacterSlotRecord ReadCharacterSlotRecord(CReplyReader& in)
{
    return {
        .profile = ReadCharacterProfile(in),
        .equipment = in.Array<uint16_t, kSlotEquipmentCount>(),
    };
}

CharacterRecord ReadCharacterRecord(CReplyReader& in)
{
    return {
        .profile = ReadCharacterProfile(in),
        .gold = in.U32(),
        .stats = ReadStatRecord(in),
        .hitPoints = in.U16(),
        .mana = in.U16(),
        .experience = in.U64(),
        .retrainsLeft = in.U8(),
    };
}

LearnedSkillBlock ReadLearnedSkillBlock(CReplyReader& in)
{
    // All 40 entries are read whatever `learnedCount` says: 2 + 2 + 40 * 4 = 164 bytes.
    return {
        .skillPoints = in.U16(),
        .learnedCount = in.U16(),
        .entries = in.Records<kLearnedSkillCount>(ReadLearnedSkillRecord),
    };
}
