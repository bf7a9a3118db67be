/*
 * Checks how the readers of castle, camp, siege, war and battleground replies take packets apart.
 * CheckReply fills a packet with a byte pattern, lays the patches over it, compares the parsed
 * fields with the bytes at the listed offsets, and then shortens the packet and expects refusals.
 * Patches therefore set what the pattern would get wrong: counts that must match the length,
 * kinds, and flags that come back as 0 or 1. Lists are mostly checked at a later element, which
 * also proves the element size.
 */
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/net/protocol/CampPackets.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/net/protocol/SiegePackets.h"
#include "client/net/protocol/WarPackets.h"
#include "tests/client/net/protocol/ReplyCheck.h"

using namespace test;

TEST(Replies, Castles)
{
    // taxes[4] starts at 60 + 4 * 11 = 104, so the five records end with the packet at 115. Byte
    // 114 is patched because the pattern's 02 would come back from a flag as 01.
    CheckReply(ReadCharCastleInfo, 115,
               "12:4 16:1 17:1 18:1 19:1 20:1 21:2 23:4 27:12 39:2 41:9 50:10 104:1 105:1 110:4 114:1",
               FIELDS(r.castleId, r.nation, r.secondByte, r.castleIndex, r.level, r.state, r.gradeValue, r.valueWord,
                      r.position, r.jewelPrototypeId, r.jewelCounts, r.rights, r.taxes[4].kind, r.taxes[4].ratePercent,
                      r.taxes[4].collected, r.taxes[4].changeable),
               {{114, "01"}});
    CheckReply(ReadCharCastleCmd, 34, "16:4 20:4 24:4 28:4 32:1 33:1",
               FIELDS(r.castleId, r.objectId, r.firstValue, r.secondValue, r.stage, r.command));
    CheckReply(ReadCharCastleRight, 30, "16:4 20:10", FIELDS(r.castleId, r.rights));
    CheckReply(ReadCharCastleUpgradeInfo, 56, "12:4 36:20", FIELDS(r.castleId, r.collected));
    CheckReply(ReadCharCastleState, 20, "12:4 17:1 18:2", FIELDS(r.castleId, r.state, r.gradeValue));
    CheckReply(ReadCharTakeCastleJewel, 27, "12:4 16:4 20:1 21:2 23:1 24:1 25:2",
               FIELDS(r.actorId, r.castleId, r.direction, r.prototypeId, r.slot, r.count, r.item));
    // Byte 17 counts the minerals: two of four bytes fill the 8 from offset 20.
    CheckReply(ReadCharCastleMineral, 28, "12:4 20:8", FIELDS(r.castleId, r.minerals), {{17, "02"}});
}

TEST(Replies, CampsAndSiegeArms)
{
    CheckReply(ReadCharCreateCamp, 63, "12:4 16:4 20:4 24:4 28:4 32:2 36:1 37:1 38:1 39:1 40:10 50:12 62:1",
               FIELDS(r.builderId, r.creatureId, r.campId, r.guildId, r.hitPoints, r.baseKind, r.stage, r.state,
                      r.upgradeStep, r.iconType, r.rights, r.position, r.materialCount));
    CheckReply(ReadCharCampCmd, 30, "12:4 16:4 20:1 21:4 25:4 29:1",
               FIELDS(r.creatureId, r.campId, r.stage, r.firstValue, r.secondValue, r.command));
    CheckReply(ReadCharCampRight, 30, "16:4 20:10", FIELDS(r.campId, r.rights));
    CheckReply(ReadCharTakeMaterial, 24, "12:4 16:4 20:1 21:1 22:2",
               FIELDS(r.actorId, r.campId, r.direction, r.count, r.item));
    CheckReply(ReadCharCastleTaxInfo, 33, "16:4 25:8", FIELDS(r.status, r.minerals), {{22, "02"}});
    CheckReply(ReadCharSiegeArmsCreate, 43, "12:4 16:4 20:2 22:1 23:4 29:1 30:1 31:12",
               FIELDS(r.objectId, r.ownerId, r.baseKind, r.nation, r.hitPoints, r.stage, r.upgradeStep, r.position));
    CheckReply(ReadCharSiegeArmsCmd, 26, "12:4 16:4 21:4 25:1", FIELDS(r.characterId, r.objectId, r.value, r.command));
}

TEST(Replies, SiegeBroadcast)
{
    // Kind 1 carries all the sections although the four mask bytes after it are zero. The second
    // patch holds 10, 20, 30 and 90: coordinates in tenths, then a direction in steps of two
    // degrees, expected below as 1, 2, 3 and 180 degrees.
    const auto whole =
        CheckReply(ReadCharNewSiegeBroadCast, 104, "12:4 21:4 25:4 29:4 33:1 37:6 43:8 51:4 63:1 64:40",
                   FIELDS(r.objectId, r.ownership.value().homeId, r.ownership->ownerId, r.ownership->guildId,
                          r.ownership->nation, r.shape.value(), r.health.value(), r.placement.value().initialDirection,
                          r.materialCount.value(), r.seats.value()),
                   {{16, "0100000000"}, {55, "0A0014001E005A"}});
    EXPECT_EQ(whole.placement->position, (CVector3{1, 2, 3}));
    EXPECT_NEAR(whole.placement->direction, 3.14159f, 1e-4f);

    // Kind 2 carries only what its mask announces. The two bits of 0x22 bring shape and seats,
    // packed without gaps: 21 + 6 + 40 = 67. The other sections must stay empty instead of holding
    // zeros.
    const auto update = CheckReply(ReadCharNewSiegeBroadCast, 67, "21:6 27:40",
                                   FIELDS(r.shape.value(), r.seats.value()), {{16, "0222000000"}});
    EXPECT_FALSE(update.ownership || update.health || update.placement || update.materialCount);
    // Kind 3 ends after the kind byte, without a mask.
    CheckReply(ReadCharNewSiegeBroadCast, 17, "16:1", FIELDS(r.kind), {{16, "03"}});
}

TEST(Replies, Wars)
{
    // War records take 10 bytes from offset 16, so wars[4] starts at 56; castles take 5 from 66,
    // so castles[1] starts at 71. Byte 13 counts the castles.
    CheckReply(ReadCharWarState, 76, "12:1 56:1 57:1 58:4 62:4 71:4 75:1",
               FIELDS(r.mode, r.wars[4].present, r.wars[4].state, r.wars[4].id, r.wars[4].seconds,
                      r.castles.at(1).castleId, r.castles[1].warValue),
               {{13, "02"}, {56, "00"}});
    CheckReply(ReadCharMapMarker, 26, "12:1 13:1 18:4", FIELDS(r.mode, r.isRotationA, r.record.id), {{13, "00"}});
    CheckReply(ReadCharCastleNotice, 18, "12:4 16:1 17:1", FIELDS(r.characterId, r.kind, r.value));
    // One byte is compared, yet all 18 must be there, since CheckReply expects 17 to be refused.
    CheckReply(ReadCharOwnCreatureFlag, 18, "12:1", FIELDS(r.grade));
    CheckReply(ReadCharWorldWeaponInfo, 78, "12:16 28:16 44:11 55:4 63:1 64:1 65:1 66:1 67:1 68:1 69:4 73:4 77:1",
               FIELDS(r.firstName, r.secondName, r.guildName, r.campId, r.zone, r.kind, r.firstNumber, r.nation,
                      r.variant, r.namesGuild, r.firstValue, r.secondValue, r.secondNumber),
               {{68, "00"}});
    // Two marks of 23 bytes follow the count: 20 + 23 = 43 is the second, and 43 + 23 = 66 is the
    // end.
    CheckReply(ReadCharWarMessage, 66, "43:4 47:4 51:1 52:1 53:1 54:12",
               FIELDS(r.marks.at(1).key, r.marks[1].objectKind, r.marks[1].nation, r.marks[1].secondState,
                      r.marks[1].alert, r.marks[1].position),
               {{16, "02000000"}, {52, "0001"}});
    // A count beyond the packet refuses the whole reply, unlike in ReadCharRankingInfo, which
    // keeps the entries that fit.
    EXPECT_EQ(ReadCharWarMessage(PatternPacket(66, {{16, "FFFFFFFF"}})).error, 1);
    CheckReply(ReadCharStatueInfo, 26, "12:4 16:2 18:2 20:2 22:2 24:1 25:1",
               FIELDS(r.mileage, r.firstFigure, r.secondFigure, r.hitPoints, r.monsterKind, r.side, r.statueIndex));
    CheckReply(ReadCharCameraScript, 32, "12:4 16:4 20:12", FIELDS(r.removedId, r.addedId, r.position));
}

TEST(Replies, BattleGrounds)
{
    // Rooms take 12 bytes from offset 14. Byte 12 keeps its pattern value 0D, which is not a
    // report on the own game; the checks at the end use 0 for that.
    const auto list =
        CheckReply(ReadCharBGRoomList, 38, "26:1 27:1 28:1 29:1 30:2 32:2 34:4",
                   FIELDS(r.rooms.at(1).open, r.rooms[1].mode, r.rooms[1].roomValue, r.rooms[1].minutesLeft,
                          r.rooms[1].modeValue, r.rooms[1].sideValues, r.rooms[1].scores),
                   {{13, "02"}, {26, "00"}});
    EXPECT_FALSE(list.ownGame);
    CheckReply(ReadCharBGResult, 34, "14:20", FIELDS(r.results), {{13, "02"}});
    CheckReply(ReadCharBGMoveZone, 16, "14:1 15:1", FIELDS(r.observer, r.zone), {{14, "01"}});
    CheckReply(ReadCharBGExchange, 26, "16:1 17:1 18:4 22:4", FIELDS(r.rewardKind, r.step, r.rewardAmount, r.mileage));

    // The handlers take the first record of a report on the own game without looking at the count.
    EXPECT_EQ(ReadCharBGResult(PatternPacket(24, {{12, "00 00"}}))->results.size(), 1u);
    // With a count of 0 a list on the own game still needs its first record, and 14 bytes end
    // before it.
    EXPECT_EQ(ReadCharBGRoomList(PatternPacket(14, {{12, "00 00"}})).error, 1);
}
