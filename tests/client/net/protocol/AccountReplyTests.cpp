/*
 * Checks the readers that turn account, zone, login and system packets into structs. A test builds
 * a patterned packet of a given size, overwrites chosen bytes with hex and compares the fields
 * read with the bytes at their places. Each pair in a layout string is offset:length and belongs
 * to the field at the same position in FIELDS, so the two lists must be changed together. Fields
 * start at offset 12 or later, behind the header, whose byte 8 carries the error code.
 */
#include "client/net/protocol/AdminPackets.h"
#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/EntryPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/net/protocol/UnifiedAccountPackets.h"
#include "client/net/protocol/ZonePackets.h"
#include "tests/client/net/protocol/ReplyCheck.h"

using namespace test;

TEST(Replies, HeaderDecidesTheLength)
{
    const Bytes packet = PatternPacket(20);
    // The fields need 20 bytes: 19 or none are refused, while the 5 spare bytes of a 25-byte
    // packet do no harm.
    EXPECT_EQ(ReadCharHPRegen(ByteView(packet).first(19)).error, kMalformedReply);
    EXPECT_EQ(ReadCharHPRegen({}).error, kMalformedReply);
    EXPECT_EQ(ReadCharHPRegen(PatternPacket(25)).error, 0);

    Bytes announcesLess = packet;
    // All 20 bytes are there, but the length in the header says 19, and that is what counts. The 7
    // in the error byte must not replace kMalformedReply, and the fields stay zero.
    announcesLess[2] = 19;
    announcesLess[8] = 7;
    const auto refused = ReadCharHPRegen(announcesLess);
    EXPECT_EQ(refused.error, kMalformedReply);
    EXPECT_EQ(refused->characterId, 0u);
}

TEST(Replies, Authentication)
{
    CheckReply(ReadAuthAccount, 18, "12:4 16:1 17:1", FIELDS(r.accountId, r.serverGroup, r.groupFlags));
    // Index 4 is the last character slot, so its offsets fix the size of the whole slot array and
    // not just its start.
    CheckReply(ReadUserLogin, 488, "12:4 312:4 453:1 454:16 470:4 474:1 475:4 479:4 483:2 485:1 486:1 487:1",
               FIELDS(r.userId, r.slots[4].profile.id, r.slotGuilds[4].nation, r.slotGuilds[4].name, r.accountFlags,
                      r.nation, r.timeBase, r.timeLimit, r.userLevel, r.billingKind, r.billingDetail,
                      r.returnedFromWorld),
               {{487, "01"}});
    CheckReply(ReadCharSelect, 23, "12:1 13:10", FIELDS(r.zone, r.channels));
    // The slot is set to 4, the highest that is accepted; pattern bytes would be out of range.
    CheckReply(ReadCharCreate, 93, "16:4 24:16 40:1 41:1 42:1 43:1 44:2 46:4 50:4 54:4 58:4 62:1 63:30",
               FIELDS(r.slot, r.character.profile.name, r.character.profile.sex, r.character.profile.hair,
                      r.character.profile.face, r.character.profile.race, r.character.profile.classId,
                      r.character.profile.fame, r.character.profile.mileage, r.character.profile.guildId,
                      r.character.profile.partyId, r.character.profile.level, r.character.equipment),
               {{16, "04000000"}});
    CheckReply(ReadCharDelete, 20, "12:4 16:4", FIELDS(r.accountId, r.slot), {{16, "04000000"}});
    CheckReply(ReadSelectAccountNation, 18, "12:4 17:1", FIELDS(r.accountId, r.nation));
    CheckReply(ReadAuthCharSlotUpdate, 56, "12:4 16:20 36:20", FIELDS(r.accountId, r.guildIds, r.fame));
    // The two counts at 16 ask for two servers and two characters. Servers take 14 bytes each from
    // 43, so the second is at 57. Characters take 48 each from 183, so the second is at 231 and
    // the packet ends at 279.
    CheckReply(ReadAuthUnifiedCharInfo, 279, "18:1 19:1 20:20 57:1 63:1 67:4 231:36 267:4 275:2 277:1 278:1",
               FIELDS(r.windowValue, r.choicesLeft, r.assignedIds, r.servers.at(1).server, r.servers.at(1).stateFlags,
                      r.servers.at(1).gold, r.characters.at(1).name, r.characters.at(1).id, r.characters.at(1).classId,
                      r.characters.at(1).level, r.characters.at(1).server),
               {{16, "0202"}});
    // A reply that carries only an error is complete with its 12 header bytes.
    EXPECT_EQ(ReadAuthUnifiedCharSelect(PatternPacket(12, {{8, "03"}})).error, 3);
}

TEST(Replies, SlotsAndListsStayInBounds)
{
    EXPECT_EQ(ReadCharCreate(PatternPacket(93, {{16, "05000000"}})).error, 1);
    EXPECT_EQ(ReadCharDelete(PatternPacket(20, {{16, "05000000"}})).error, 1);

    // Asks for 11 servers and 31 characters. Room is kept for 10 servers, 43 + 10 * 14 = 183, so
    // an eleventh would be read out of the character records. All 31 characters are present, so it
    // is the limit and not the length that stops at 30.
    const auto info = ReadAuthUnifiedCharInfo(PatternPacket(183 + 31 * 48, {{16, "0B 1F"}}));
    EXPECT_EQ(info->servers.size(), 10u);
    EXPECT_EQ(info->characters.size(), 30u);
}

TEST(Replies, Zones)
{
    // After the place come an address family, the port and the IP address. The port is in network
    // order, high byte first: 27 E2 is 10210. The channel byte FF is signed and reads as -1.
    const auto server = CheckReply(ReadCharServerZone, 32, "12:4", FIELDS(r.place), {{12, "0000FF0C020027E27F000009"}});
    EXPECT_EQ(server.place.Channel(), -1);
    EXPECT_EQ(server.place.Zone(), 12);
    EXPECT_EQ(server.gameServer, (PeerAddress{{127, 0, 0, 9}, 10210}));
    CheckReply(ReadCharMoveZone, 23, "12:10 22:1", FIELDS(r.channels, r.zone));
    CheckReply(ReadCharWarp, 30, "12:12 24:1 25:4 29:1", FIELDS(r.position, r.zone, r.characterId, r.kind));
}

TEST(Replies, Login)
{
    // The ten 16-bit sizes at 64 are 72, 24, 164, 100, 270, 1, 2, 3, 4 and 5, and their sections
    // follow each other from 96. The position is thus at 96 + 72 = 168, the skills at 192 and the
    // quick slots at 356, where slot 19 of 5 bytes each is at 451. The sum of 645 gives the
    // length, 96 + 645 = 741.
    CheckReply(ReadCharLogin, 741,
               "48:4 52:4 56:1 57:1 58:1 59:5 84:4 88:4 92:1 96:4 139:4 143:12 155:2 157:2 159:8 167:1 168:12 192:164 "
               "451:1 452:1 453:1 454:2 726:1 727:2 729:3 732:4 736:5",
               FIELDS(r.loginValue, r.serverTime, r.peaceMode, r.showsLoginNotice, r.renameState, r.entryFlags,
                      r.minutesPlayed, r.premiumMinutes, r.premiumActive, r.character.value().profile.id,
                      r.character->gold, r.character->stats, r.character->hitPoints, r.character->mana,
                      r.character->experience, r.character->retrainsLeft, r.position.value(), r.skills.value(),
                      r.quickSlots[19].kind, r.quickSlots[19].grade, r.quickSlots[19].level, r.quickSlots[19].id,
                      r.equipment, r.inventory, r.placedItems, r.exchangeItems, r.pendingItems),
               {{56, "0001"}, {64, "48001800A40064000E0101000200030004000500"}, {92, "00000000"}});

    // With all ten sizes zero the packet ends at 96, and the optional parts stay empty instead of
    // making the read fail.
    const auto bare = ReadCharLogin(PatternPacket(96, {{64, "00*20"}}));
    EXPECT_TRUE(bare.Succeeded());
    EXPECT_FALSE(bare->character || bare->position || bare->skills);

    // The character record needs 72 bytes, and must not borrow one from the section behind it.
    EXPECT_EQ(ReadCharLogin(PatternPacket(300, {{64, "4700 00*16 0A00"}})).error, 1);
}

TEST(Replies, System)
{
    CheckReply(ReadCharControlOption, 18, "12:4 16:2", FIELDS(r.characterId, r.options));
    CheckReply(ReadCharAdminCmd, 14, "12:2", FIELDS(r.command));
    CheckReply(ReadCharStateFlag, 13, "12:1", FIELDS(r.value));
    CheckReply(ReadCharPeaceMode, 18, "12:4 16:1 17:1", FIELDS(r.characterId, r.minutesLeft, r.peaceMode),
               {{17, "00"}});
    CheckReply(ReadCharBillingTimeoutInfo, 26, "16:4 24:1 25:1", FIELDS(r.characterId, r.minutesLeft, r.billingKind));
    CheckReply(ReadCharEventReward, 32, "16:4 20:4 24:4 28:4", FIELDS(r.characterId, r.group, r.kind, r.amount));
    CheckReply(ReadCharChangeName, 39, "12:24 36:1 37:2", FIELDS(r.name, r.renameState, r.renameItem));
    CheckReply(ReadCharKeyInfo, 152, "12:4 16:132 148:1",
               FIELDS(r.characterId, r.joystick.bindings, r.joystick.enabled), {{148, "00000000"}});
    EXPECT_TRUE(ReadCharKeyInfo(PatternPacket(152, {{148, "01000000"}}))->joystick.enabled);
    // Only the first of the four bytes at 148 switches the joystick on; the 01 here is in the
    // third.
    EXPECT_FALSE(ReadCharKeyInfo(PatternPacket(152, {{148, "00000100"}}))->joystick.enabled)
        << "the mode byte is not the switch";
    // No field is compared, but the length of 22 is still required.
    EXPECT_TRUE(ReadCharResultNotice(PatternPacket(22)).Succeeded());
    ExpectRefusedWhenCut(ReadCharResultNotice, PatternPacket(22));
}
