/*
 * Tests how the client judges and tracks the world around the player: relations between creatures,
 * castles, camps, wars, rotating quests, the party and running quests. The relation, war and
 * rotation tests drive their objects directly, while the others use the status fixture for its
 * tables, host and character. Several tests are sequences in which a step builds on the state the
 * previous one left, so their lines cannot be reordered freely. Many probe both sides of a limit,
 * such as a full stack, the last millisecond of a timer or the eleventh member of a party.
 */
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gamedata/war/QuestRotation.h"
#include "common/base/ManualClock.h"
#include "tests/client/gamedata/status/StatusTest.h"

namespace
{
using testing::ElementsAre;
using World = StatusTest;

TEST(Relations, EachModeGivesItsResultAndDetail)
{
    using enum RelationKind;
    struct Case
    {
        RelationRecord other;
        std::array<int, 5> details; ///< By mode.
        RelationPair pair{};
        uint8_t ownWarFlag = 0;
        bool ownInCalmArea = false;
    };
    const Case cases[] = {
        {{.kind = Monster, .inCalmArea = true}, {2, 2, 2, 2, 2}},
        {{.nation = 1, .partyId = 5}, {1, 1, 1, 1, 1}, {1}},
        {{.nation = 1, .partyId = 5}, {3, 4, 41, 41, 41}, {4}},
        {{.nation = 1, .guildId = 7}, {42, 42, 42, 42, 42}},
        {{.nation = 1}, {4, 4, 4, 47, 49}, {0, true}},
        {{.nation = 1, .inCalmArea = true}, {61, 45, 45, 47, 49}},
        {{.nation = 2}, {0, 4, 5, 6, 8}},
        {{.nation = 2, .peaceMode = true}, {21, 21, 21, 21, 21}},
        {{.kind = Monster, .hidden = true}, {21, 21, 21, 21, 21}},
        {{.kind = Npc, .nation = 2}, {22, 22, 22, 22, 22}},
        {{.kind = Npc}, {62, 62, 62, 62, 62}},
        {{.kind = Structure}, {0, 31, 31, 7, 34}},
        {{.kind = SiegeObject, .nation = 2, .objectType = 5324}, {0, 5, 32, 33, 9}},
        {{.kind = SiegeObject, .nation = 2, .objectType = 5650}, {0, 5, 32, 33, 10}},
        {{.kind = SiegeObject, .nation = 1, .objectType = 5000}, {0, 5, 46, 48, 50}},
        {{.kind = SiegeObject, .nation = 1, .warFlag = 1, .objectType = 5433}, {0, 29, 0, 0, 50}},
        {{.kind = Summon, .nation = 1}, {0, 27, 0, 0, 0}, {}, 1},
        {{.kind = Summon, .nation = 1, .warFlag = 2}, {0, 28, 0, 0, 0}, {}, 1},
        {{.kind = Summon, .nation = 1, .warFlag = 1}, {0, 26, 0, 0, 0}, {0, true}, 1, true},
    };

    CRelationRules rules;
    uint8_t detail = 0;
    rules.SetMode(RelationMode::Homeland);
    // Setting a mode is not enough: until Init has run, the answer is NotReady.
    EXPECT_EQ(rules.Evaluate({}, {}, {}, detail), Relation::NotReady);
    rules.Init();
    for (const Case& test : cases)
    {
        // The cases are read against this record. A nation of 1, guild 7 or party 5 in a case
        // means that the other side shares it.
        const RelationRecord own{.id = 1,
                                 .nation = 1,
                                 .guildId = 7,
                                 .partyId = 5,
                                 .warFlag = test.ownWarFlag,
                                 .inCalmArea = test.ownInCalmArea};
        for (size_t mode = 0; mode < test.details.size(); ++mode)
        {
            rules.SetMode(static_cast<RelationMode>(mode));
            // Some cases expect 0, so a value left by the previous mode must not remain here.
            detail = 0;
            const int expected = test.details[mode];
            const Relation relation = rules.Evaluate(own, test.other, test.pair, detail);
            EXPECT_EQ(detail, expected) << "case " << &test - cases << " mode " << mode;
            // The detail number determines the relation: 1 to 19 give 0, 20 to 39 give 1, and 40
            // or more give 2, with 0 itself counting as 1. So 8 gives 0, 27 gives 1, and 61, which
            // divides to 3, is held at 2.
            EXPECT_EQ(static_cast<int>(relation), expected == 0 ? 1 : std::min(expected / 20, 2));
        }
    }

    const RelationRecord guildless{.id = 1, .nation = 1, .warFlag = 1};
    rules.SetMode(RelationMode::GuildWar);
    EXPECT_EQ(rules.Evaluate(guildless, guildless, {}, detail), Relation::Friendly);
    EXPECT_EQ(detail, 43);
    EXPECT_EQ(rules.Evaluate(guildless, {.id = 2, .nation = 2, .warFlag = 1, .inCalmArea = true}, {}, detail),
              Relation::Friendly);
    EXPECT_EQ(detail, 44) << "two without a guild count as being of the same one";

    // Mode None answers NotReady even though Init has run by now.
    rules.SetMode(RelationMode::None);
    EXPECT_EQ(rules.Evaluate({}, {}, {}, detail), Relation::NotReady);
}

TEST_F(World, CastlesKeepTheirJewelsAndTerritory)
{
    UseTables("item 1 \"Ruby\" flags=stack count=1,252\nitem 2 \"Opal\" like=1");
    const CharCastleInfoReply notice{.castleId = 7,
                                     .castleIndex = 2,
                                     .gradeValue = 2,
                                     .position = {1000, 0, 1000},
                                     .jewelPrototypeId = 1,
                                     .jewelCounts = {0, 250, 2}};
    CCastleMgr castles;
    EXPECT_TRUE(castles.Add(CCastle(notice)));
    // The same castle number is refused the second time.
    EXPECT_FALSE(castles.Add(CCastle(notice)));
    CCastle& castle = *castles.GetCastle(7);
    EXPECT_EQ(castles.GetCastleByIndex(2)->GetName(), "Highkeep");

    // Slot 1 holds 250 of item 1, and adding 5 stops at the stack limit of 252. Slot 2 holds 2, so
    // taking 5 empties it and its jewel becomes null. The next two calls name items 2 and 9, not
    // the one lying in slot 1, and the count stays at 252.
    castle.AddJewel(1, 1, 5);
    castle.RemoveJewel(2, 1, 5);
    castle.RemoveJewel(1, 2, 3);
    castle.AddJewel(1, 9, 1);
    EXPECT_EQ(castle.GetJewel(1)->GetCount(), 252);
    EXPECT_FALSE(castle.GetJewel(0) || castle.GetJewel(2) || castle.GetJewel(9));

    const CVector3 outskirts{135000, 90000, 100000};
    EXPECT_EQ(castles.FindCastleAt(outskirts), nullptr);
    // The same point is looked up twice. Once the castle has an emblem and the host reports an
    // upgrade step, its territory reaches that far.
    castle.SetEmblem(99);
    m_host.upgradeStep = 1;
    EXPECT_EQ(castles.FindCastleAt(outskirts), &castle);
    castle.Reset(2);
    EXPECT_EQ(castle.GetFirstJewelPrototype(), 0);
    // Clear comes last, as the reference castle was obtained from the manager and must not be used
    // afterwards.
    castles.Clear();
    EXPECT_EQ(castles.GetCurrentCastle(), nullptr);
}

TEST_F(World, CampsAlertForAMinuteAndHoldMaterial)
{
    UseTables("item 7104 \"Timber\" flags=stack count=1,100");
    // The clock starts 100 ms below the top of its 32-bit range, so it wraps while the alert runs.
    // The timer must still last exactly 60000 ms: it runs at 59999 and has ended one later.
    CManualClock clock(UINT32_MAX - 100);
    CCampMgr camps;
    camps.Add(CCampObject({.campId = 3, .guildId = 7, .stage = 5}));
    EXPECT_TRUE(camps.GetOwnedObjectKinds(7).blinking && !camps.GetOwnedObjectKinds(7).other);
    CCampObject& camp = *camps.GetCamp(3);

    camp.StartTimer(true);
    camp.StepColourB();
    clock.Advance(59999);
    EXPECT_TRUE(camp.IsTimerRunning());
    EXPECT_EQ(camp.GetAlertAlpha(), 120);
    clock.Advance(1);
    EXPECT_FALSE(camp.IsTimerRunning());
    EXPECT_EQ(camp.GetAlertAlpha(), 128);
    for (int frame = 1; frame <= 31; ++frame)
    {
        camp.StepColourA();
        // The icon fades by 3 a frame: 86 after the first and 2 after the 29th. The 30th would
        // give -1 and is held at 0, and the 31st starts again at 89.
        EXPECT_EQ(camp.GetIconAlpha(), frame == 31 ? 89 : frame == 30 ? 0 : 89 - 3 * frame);
    }

    // Zero means two things depending on what is there. The first call creates the material with a
    // count of 0, while the last, made when 100 are held, takes it away. The 200 in between is cut
    // to the stack limit of 100.
    camp.SetUpgradeItem(0);
    EXPECT_EQ(camp.GetMaterial()->GetCount(), 0);
    camp.SetUpgradeItem(200);
    EXPECT_EQ(camp.GetMaterial()->GetCount(), 100);
    camp.SetUpgradeItem(0);
    EXPECT_EQ(camp.GetMaterial(), nullptr);
}

TEST(War, CountsDownAndRotatesQuests)
{
    CWarState war;
    war.Update(1, {{{true, 3, 1, 90}, {true, 5, 2, 1}, {true, 2, 3, 90}}});
    // The updates for 3 and 2 leave the wars of the first one in place, as the values below show.
    // There the first war's 90 has become 90000, while the third keeps its 90.
    war.Update(3, {{{true}}});
    war.Update(2, {});
    EXPECT_TRUE(war.IsWarTime() && war.IsSiegeTime() && war.IsKind2Active() && !war.IsKind1Running());
    EXPECT_EQ(war.GetWars()[0].value, 90000u);
    EXPECT_EQ(war.GetWars()[2].value, 90u);
    // 90000 less 16.5 is 89983.5, and the fraction is dropped. The next call takes more than is
    // left, and the unsigned value must stop at 0.
    war.CountDownA(16.5f);
    EXPECT_EQ(war.GetWars()[0].value, 89983u);
    war.CountDownA(90000);
    EXPECT_EQ(war.GetWars()[0].value, 0u);

    CQuestRotation rotation;
    EXPECT_FALSE(rotation.IsOfferedA(3584) || rotation.IsOfferedA(3583));
    rotation.Update(4, {true, 2});
    // The scan runs well past both ends, so a neighbouring quest offered by mistake would show.
    // Both lists offer five quests in a row, and the second run lies 256 above the first.
    for (uint32_t id = 3570; id < 3860; ++id)
    {
        EXPECT_EQ(rotation.IsOfferedA(id), id >= 3589 && id <= 3593);
        EXPECT_EQ(rotation.IsOfferedB(id), id >= 3845 && id <= 3849);
    }
}

TEST_F(World, APartyHoldsTenInJoiningOrderAndListsHoldEachOnce)
{
    // Twelve records with one number show that the limit of ten applies and that repeated members
    // are not merged here.
    m_status.SetParty({.partyId = 5, .members = std::vector<PartyMemberRecord>(12, {.id = 9})});
    EXPECT_EQ(m_status.GetPartyMembers().size(), 10u);
    // The record with number 0 is skipped, leaving 1, 2 and 3 in joining order.
    m_status.SetParty({.partyId = 5, .members = {{.id = 1}, {.id = 2}, {.id = 0}, {.id = 3}}});
    EXPECT_FALSE(m_status.IsPartyMember(0));
    m_status.UpdatePartyMemberInfo({.targetId = 3, .hitPoints = 42}, {.attackId = 0x8101});
    m_status.RemovePartyMember(2);
    m_status.AddPartyMember(4, {}, "A name that is far too long");
    // SetParty itself tells the host nothing. Leaving is reported as party 0, joining as the
    // party's own number.
    EXPECT_THAT(TakeCalls(), ElementsAre("party 2 0", "party 4 5"));
    // After 2 has left and 4 has joined, the order is 1, 3, 4: member 3 moved up and kept its hit
    // points. A name is cut to 15 characters, which here leaves a trailing space.
    EXPECT_EQ(m_status.GetPartyMembers()[1].state.hitPoints, 42);
    EXPECT_EQ(m_status.GetPartyMembers()[2].name, "A name that is ");
    // Three members are present, so 5 to 11 fill the party to ten and 12 is turned away.
    for (CreatureId id = 5; id <= 12; ++id)
        m_status.AddPartyMember(id, {}, "");
    EXPECT_TRUE(m_status.IsPartyMember(11) && !m_status.IsPartyMember(12));

    // The two lists are independent: 1 may stand in both, while 2 is refused a second time as a
    // friend and cannot be removed from the bans.
    EXPECT_TRUE(m_status.AddFriend({.id = 1}) && m_status.AddFriend({.id = 2}) && m_status.AddBan({.id = 1}));
    EXPECT_FALSE(m_status.AddFriend({.id = 2}) || m_status.RemoveBan(2));
    m_status.RemoveFriend(1);
    EXPECT_EQ(m_status.GetFriendAt(0), m_status.FindFriend(2));
    EXPECT_EQ(m_status.GetFriendAt(1), nullptr);
    m_status.Reset();
    EXPECT_FALSE(m_status.IsInBanList(1) || m_status.IsInParty(1));
}

TEST_F(World, QuestTriggersFireWhileTheyLast)
{
    using enum QuestTriggerKind;
    // The border belongs to the area: with a reach of 50, a height of 50 is inside and 51 is not.
    const QuestArea square{{100, 0, 0}, 50};
    const QuestOutcome finale{{{QuestMessageKind::AlarmBox, "Done"}},
                              {{QuestEventKind::TheaterMode}, {QuestEventKind::End}, {QuestEventKind::Phase, {2}}}};
    const QuestPhase phase{.number = 1,
                           .triggers = {{.kind = Talk, .target = 7, .success = finale},
                                        {.kind = LevelTalk, .target = 7, .threshold = 30, .refusal = "Grow up"},
                                        {.kind = Geton, .value = 9, .area = square},
                                        {.kind = Geton, .value = 8, .area = square}}};
    for (const uint16_t zone : {9, 8})
    {
        CQuestMgr::GetInstance().Add({.id = zone,
                                      .type = 2,
                                      .minLevel = 1,
                                      .maxLevel = 99,
                                      .classMask = 1,
                                      .areaZone = zone,
                                      .area = square,
                                      .phases = {phase}});
    }
    EXPECT_EQ(m_status.FindStartableQuest({100, 51, 0}), nullptr);
    EXPECT_EQ(m_status.FindStartableQuest({100, 50, 0})->id, 8);
    // 404 has no definition, yet it can be held and is still listed as running at the end.
    m_status.AddQuest(404);
    QuestEntry& quest = m_status.AddQuest(8);
    // A quest that is already running is not offered for starting again.
    EXPECT_EQ(m_status.FindStartableQuest({100, 50, 0}), nullptr);

    m_status.SetQuestPhase(quest, 1);
    // Two triggers cover this point, but the one at index 2 asks for zone 9. The host reports 8,
    // so index 3 is found.
    EXPECT_EQ(m_status.FindPositionTrigger({60, 0, 0}).index, 3u);
    Profile().level = 29;
    // This lookup has a side effect: at level 29, one short of the threshold, it shows the
    // trigger's refusal, which is the first line in the calls below. The talk lookup fails because
    // no trigger has target 6.
    EXPECT_FALSE(m_status.FindLevelTalkTrigger(quest, 7) || m_status.FindTalkTrigger(quest, 6));
    Profile().level = 30;
    EXPECT_TRUE(m_status.FindLevelTalkTrigger(quest, 7));
    EXPECT_FALSE(m_status.RunTriggerEvents(quest, *m_status.FindTalkTrigger(quest, 7).trigger, true));
    EXPECT_THAT(TakeCalls(), ElementsAre("refusal Grow up", "box 1027 0", "theatre"));
    // The counter at index 0 belongs to the talk trigger, and at zero the trigger is no longer
    // found.
    quest.counters.at(0) = 0;
    EXPECT_FALSE(m_status.FindTalkTrigger(quest, 7));

    // Phase 2 is not defined, so a position that matched in phase 1 finds nothing.
    m_status.SetQuestPhase(quest, 2);
    EXPECT_FALSE(m_status.FindPositionTrigger({60, 0, 0}));
    EXPECT_EQ(m_status.RemoveQuest(&quest), 1u);
    EXPECT_THAT(m_status.GetRunningQuestIds(), ElementsAre(404));
}
} // namespace
