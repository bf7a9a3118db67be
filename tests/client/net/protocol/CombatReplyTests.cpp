/*
 * Checks the readers for movement, attacks, respawn, status, skills and quests against patterned
 * packets. Values that are scaled or packed are set by hand and compared as numbers; the others
 * are compared byte for byte with the place the layout string gives them. For lists the test looks
 * at a later record, usually the last, so that a wrong record size shows up as well as a wrong
 * start. Counts and indexes are tried at their limits, where a reader must cut short or refuse.
 */
#include "client/net/protocol/CombatPackets.h"
#include "client/net/protocol/DuelPackets.h"
#include "client/net/protocol/MovePackets.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/net/protocol/RespawnPackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "tests/client/net/protocol/ReplyCheck.h"

using namespace test;

TEST(Replies, Movement)
{
    // This packet has no error code: byte 8 already belongs to the creature id, so its 01 must not
    // be taken for an error. The position is in tenths, 0x3039 = 12345 giving 1234.5, and the
    // direction is in steps of two degrees, 0x5A = 90 giving 180 degrees or pi.
    const Bytes packet = PatternPacket(22, {{8, "01000200 3930 0A00 0500 5A 00 06 07"}});
    const auto move = ReadCharMove(packet);
    EXPECT_EQ(move.error, 0);
    EXPECT_EQ(move->creatureId, 0x20001u);
    EXPECT_EQ(move->position, (CVector3{1234.5f, 1.0f, 0.5f}));
    EXPECT_NEAR(move->direction, 3.14159f, 1e-4f);
    EXPECT_EQ(move->upperAction, 6);
    EXPECT_EQ(move->lowerAction, 7);
    ExpectRefusedWhenCut(ReadCharMove, packet);

    // Direction 0x2D is 45 steps of two degrees, a quarter turn, and speed 0xFA = 250 is read as
    // 0.25.
    const auto monster = CheckReply(ReadCharMonsterMove, 26, "12:4 24:1 25:1",
                                    FIELDS(r.creatureId, r.action, r.stepCount), {{16, "0A0014001E002DFA"}});
    EXPECT_EQ(monster.position, (CVector3{1, 2, 3}));
    EXPECT_NEAR(monster.direction, 1.5708f, 1e-4f);
    EXPECT_EQ(monster.speed, 0.25f);
}

TEST(Replies, Attacks)
{
    // The count at 39 is 2 and each target takes 17 bytes from 40, so the second starts at 57 and
    // the packet ends at 74.
    const auto reply = CheckReply(
        ReadCharAttack, 74, "12:4 16:2 19:1 20:12 32:2 34:2 36:2 38:1 57:4 61:2 63:2 65:2 67:2 69:2 71:2 73:1",
        FIELDS(r.attackerId, r.attack.attackId, r.attack.chargeLevel, r.attack.targetPoint, r.hitPoints, r.mana,
               r.manaGained, r.judgement, r.targets.at(1).targetId, r.targets[1].maxHitPoints, r.targets[1].hitPoints,
               r.targets[1].maxMana, r.targets[1].mana, r.targets[1].manaGained, r.targets[1].amount,
               r.targets[1].judgement),
        {{18, "C5"}, {39, "02"}});
    // The single byte C5 at 18 holds both flags, the level and the grade.
    EXPECT_TRUE(reply.attack.firstFlag && reply.attack.secondFlag);
    EXPECT_EQ(reply.attack.level, 2);
    EXPECT_EQ(reply.attack.grade, 4);

    // The same 17-byte target record, here with its count at 32 and the first record at 33: 33 +
    // 17 = 50.
    CheckReply(ReadCharAttackInfo, 50, "12:4 16:2 33:4",
               FIELDS(r.attackerId, r.attack.attackId, r.targets.at(0).targetId), {{32, "01"}});
    CheckReply(ReadCharAttacked, 59, "12:12 24:4 28:4 32:4 36:2 52:2 54:2 56:2 58:1",
               FIELDS(r.attackerPosition, r.attackerDirection, r.attackerId, r.defenderId, r.attack.attackId,
                      r.hitPoints, r.mana, r.manaGained, r.judgement));
    CheckReply(ReadCharCastObject, 40, "12:12 28:2 30:1 31:1 32:4 36:4",
               FIELDS(r.cast.targetPoint, r.cast.attackId, r.cast.weaponType, r.cast.grade, r.casterId, r.targetId));
    CheckReply(ReadCharEquipDurability, 19, "16:1 17:1 18:1", FIELDS(r.equipmentSlot, r.durability, r.maxDurability));
    CheckReply(ReadCharDuelCmd, 21, "12:4 16:4 20:1", FIELDS(r.subjectId, r.otherId, r.command));
    // Two members of 5 bytes from 34 put the second at 39 and the end at 44.
    CheckReply(ReadCharPartyDuelInfo, 44, "12:4 16:16 32:1 39:4 43:1",
               FIELDS(r.askerId, r.askerName, r.command, r.members.at(1).id, r.members[1].level), {{33, "02"}});
}

TEST(Replies, Respawn)
{
    CheckReply(ReadCharRespawn, 44, "12:12 24:8 32:4 36:4 40:2 42:2",
               FIELDS(r.position, r.experience, r.gold, r.characterId, r.hitPoints, r.mana));
    CheckReply(ReadCharRespawnQueue, 26, "16:2 18:2 20:2 22:4", FIELDS(r.place, r.length, r.remaining, r.nationCounts));
    CheckReply(ReadCharRespawnWaitCancel, 19, "16:2 18:1", FIELDS(r.pointIndex, r.selectionDetail));
    CheckReply(ReadCharRespawnAreaInfo, 26, "16:4 20:2 22:1 23:1 24:1 25:1",
               FIELDS(r.pointId, r.waitingCount, r.hours, r.minutes, r.seconds, r.running), {{25, "00"}});
    // The count 0x64 is 100. Points take 16 bytes from 19, so the last is at 19 + 99 * 16 = 1603.
    CheckReply(ReadCharRespawnInfo, 1619, "1603:4 1607:12", FIELDS(r.points.at(99).id, r.points[99].position),
               {{16, "64"}});
    // With 101 announced and present, 19 + 101 * 16 = 1635, the list is cut to 100. One byte less
    // is refused, even though the 100 points that would be kept are complete: the length is
    // checked against the announced count.
    EXPECT_EQ(ReadCharRespawnInfo(PatternPacket(1635, {{16, "65"}}))->points.size(), 100u);
    EXPECT_EQ(ReadCharRespawnInfo(PatternPacket(1634, {{16, "65"}})).error, 1);
    // The first two coordinates are a NaN and minus infinity. They are read as 0, so that no such
    // value gets into later arithmetic, while the valid 1.0 beside them is kept.
    EXPECT_EQ(ReadCharRespawn(PatternPacket(44, {{12, "0000C07F 000080FF 0000803F"}}))->position, (CVector3{0, 0, 1}));
}

TEST(Replies, Status)
{
    CheckReply(ReadCharAwardExp, 20, "12:4 16:4", FIELDS(r.characterId, r.experience));
    CheckReply(ReadCharLevelUp, 29, "12:12 24:4 28:1", FIELDS(r.stats, r.characterId, r.level));
    CheckReply(ReadCharHPRegen, 20, "12:4 16:2 18:2", FIELDS(r.characterId, r.hitPoints, r.mana));
    CheckReply(ReadCharClassUpgrade, 34, "12:12 24:4 28:4 32:1 33:1",
               FIELDS(r.stats, r.characterId, r.fame, r.level, r.classId));
    CheckReply(ReadCharIncreasePoint, 28, "12:12 24:4", FIELDS(r.stats, r.characterId));
    // The 12 bytes of stats and 164 of skills end at 188, where the item variant below adds the
    // paying item and the gold.
    CheckReply(ReadCharStatusRetrain, 188, "12:12 24:164", FIELDS(r.stats, r.skills));
    CheckReply(ReadCharStatusRetrainItem, 194, "12:12 24:164 188:2 190:4",
               FIELDS(r.stats, r.skills, r.paymentItem, r.gold));
}

TEST(Replies, Skills)
{
    CheckReply(ReadCharSkillList, 176, "12:164", FIELDS(r.skills));
    CheckReply(ReadCharSkillLock, 19, "12:4 16:2 18:1", FIELDS(r.characterId, r.skillId, r.entryIndex), {{18, "27"}});
    // Byte 19 is not compared here; in the unlock reply below the same byte is the level.
    CheckReply(ReadCharSkillErase, 22, "12:4 16:2 18:1 20:2",
               FIELDS(r.characterId, r.skillId, r.entryIndex, r.consumedItem));
    CheckReply(ReadCharSkillUnLock, 22, "12:4 16:2 18:1 19:1 20:2",
               FIELDS(r.characterId, r.skillId, r.entryIndex, r.level, r.consumedItem));
    CheckReply(ReadCharEnchantInfo, 24, "12:4 16:2 18:1 19:4 23:1",
               FIELDS(r.creatureId, r.level, r.kind, r.seconds, r.started), {{23, "00"}});
    CheckReply(ReadCharSkillEffectInfo, 21, "12:4 16:4 20:1", FIELDS(r.characterId, r.creatureId, r.command));
    const auto summon =
        CheckReply(ReadCharSummon, 26, "12:4 16:4", FIELDS(r.summonerId, r.summonId), {{20, "0A0014001E00"}});
    EXPECT_EQ(summon.position, (CVector3{1, 2, 3}));

    // 0x27 = 39 was accepted above and 0x28 = 40 is refused, so an entry index must be below 40.
    EXPECT_EQ(ReadCharSkillLock(PatternPacket(19, {{18, "28"}})).error, 1);
    // When the server reports an error its code 4 is passed on, and the index FF is not held
    // against the packet.
    EXPECT_EQ(ReadCharSkillLock(PatternPacket(19, {{8, "04"}, {18, "FF"}})).error, 4);
}

TEST(Replies, Quests)
{
    CheckReply(ReadCharStartQuest, 22, "12:4 16:4 20:2", FIELDS(r.characterId, r.npcId, r.questId));
    CheckReply(ReadCharOperateTrigger, 22, "12:4 16:2 18:1 20:1 21:1",
               FIELDS(r.characterId, r.questId, r.phase, r.triggerIndex, r.counter));
    CheckReply(ReadCharCancelQuest, 18, "12:4 16:2", FIELDS(r.characterId, r.questId));
    // The reply needs 19 bytes although the compared fields end at 18.
    CheckReply(ReadCharEndQuest, 19, "12:4 16:2", FIELDS(r.characterId, r.questId));
    // The sizes at 26 are 0x1A = 26 bytes of running quests and 6 of completed ones. Running
    // quests take 13 bytes from 30, so the second is at 43 and the completed list at 30 + 26 = 56.
    CheckReply(ReadCharQuestInfo, 62, "43:2 45:1 46:10 56:6",
               FIELDS(r.running.at(1).questId, r.running[1].phase, r.running[1].counters, r.completed),
               {{26, "1A000600"}});

    // The completed list starts behind the declared size, even where that is no whole number of records.
    const auto ragged = CheckReply(ReadCharQuestInfo, 52, "50:2", FIELDS(r.completed), {{26, "14000200"}});
    EXPECT_EQ(ragged.running.size(), 1u);
}
