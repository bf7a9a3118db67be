/*
 * Runs quest scripts through the manager and checks the quests that result, then asks single
 * quests whether a character may take them. The natives work on a current position: a quest is
 * opened by one of the QuestStart calls, a phase by AddPhase and a trigger by a Trigger call, and
 * later calls add to what is open. The order of calls in a script therefore decides where its data
 * lands, and calls with nothing open are dropped. Several natives also swap, scale or cut their
 * arguments, which the expected values spell out.
 */
#include "client/gamedata/quest/QuestMgr.h"
#include "client/script/Script.h"
#include "tests/client/gamedata/tables/TablesTest.h"

namespace
{
using testing::ElementsAre;

// Put in front of each script so that the calls in it have known signatures.
constexpr std::string_view kNatives = R"(
void QuestStartLevel(int, int, int, int, int, int, bool); void QuestStartFame(int, int, int, int, int, int, bool);
void QuestEnd(); void QuestType(int, int); void QuestArea(int, float, float, float, float);
void QuestTitle(string); void QuestDesc(string); void QuestShortDesc(string); void QuestIcon(string, int, int, int, int);
void QuestCompleteSave(bool); void QuestLevel(string); void QuestAward(string); void QuestSkillPointBonus(int);
void QuestCancelItemDel(bool); void QuestAbilityPoint(int); void AddPhase(int, int, string);
void Phase_Target(int, int, int); void Trigger_Start(); void Trigger_Puton(int, int, float, float, float, float);
void Trigger_Geton(int, int, float, float, float, float); void Trigger_Talk(int); void Trigger_Kill(int, int);
void Trigger_Pick(int, int); void Trigger_Fame(int); void Trigger_LevelTalk(int, int, string);
void Trigger_FameTalk(int, int, string); void Trigger_AbilityTalk(int, int, int, string); void Else();
void Event_Disappear(int, int, int); void Event_Get(int, int); void Event_Spawn(int, float, float, float);
void Event_MonsterDrop(int, int); void Event_MsgBox(string); void Event_Phase(int); void Event_End();
void Event_AddQuest(int, int); void Event_AwardItem(int, int, int, int); void Event_AwardItemID(int, int, int, int);
void Event_AwardItemClass(int, int, int, int, int); void Event_Award(int, int, int, int);
void Event_Move(int, float, float, float); void Event_TheaterMode(); void Event_AlarmBox(string);
void Event_AwardAbility(int, int);
)";

class QuestTest : public TablesTest
{
protected:
    // Returns the first quest of the script. The reference leads into the manager's list, so it
    // must not be used after another Load.
    const CQuestData& Load(std::string_view script)
    {
        EXPECT_TRUE(Quests().Load(m_folder.Write("quests.dat", std::string(kNatives) + std::string(script))));
        return Quests().GetQuests().at(0);
    }

    static CQuestMgr& Quests() { return CQuestMgr::GetInstance(); }
};

TEST_F(QuestTest, NativesFillTheQuest)
{
    const CQuestData& quest = Load(R"(
        QuestStartLevel(7, 10, 20, 5, 6, 12, true); QuestType(2, 1); QuestArea(8, 1.0, 2.0, 3.0, 4.0);
        QuestTitle("t"); QuestDesc("d"); QuestShortDesc("s"); QuestLevel("l"); QuestAward("a");
        QuestIcon("0123456789012345678901234567890123456789", 1, 2, 3, 4);
        QuestCompleteSave(true); QuestCancelItemDel(false); QuestSkillPointBonus(2); QuestAbilityPoint(3);
        AddPhase(8, 1, "first"); AddPhase(9, 5, "second"); Phase_Target(1, 100, 200); QuestEnd();
        QuestStartFame(8, 100, 70000, 1, 0xFFFF, 0, false); QuestEnd();
        QuestStartLevel(7, 1, 1, 1, 0, 0, false);)");
    // The script opens quest 7 a second time at its end, and the lookup must still give the first
    // one.
    EXPECT_EQ(Quests().FindQuest(7), &quest);
    EXPECT_EQ(std::tuple(quest.minLevel, quest.maxLevel, quest.classMask, quest.prerequisite, quest.nationDigits,
                         quest.startFlag, quest.hidden),
              std::tuple(10, 20, 5u, 6u, 12, true, false));
    // Coordinates and radius are stored a hundred times larger than in the script: 1.0, 2.0, 3.0
    // and 4.0 become 100, 200, 300 and 400.
    EXPECT_EQ(std::tuple(quest.type, quest.GetStartKind(), quest.areaZone, quest.area.centre, quest.area.radius),
              std::tuple(0xF002, QuestStartKind::Area, 8u, CVector3{100, 200, 300}, 400.f));
    EXPECT_EQ(quest.title + quest.description + quest.shortDescription + quest.levelText + quest.awardText, "tdsla");
    // The file name of 40 characters is cut to 31.
    EXPECT_EQ(std::tuple(quest.iconFile.size(), quest.iconRect), std::tuple(31u, IconRect{1, 2, 3, 4}));
    EXPECT_EQ(std::tuple(quest.completeSave, quest.cancelItemDel, quest.skillPointBonus, quest.abilityPoint,
                         quest.phaseCount),
              std::tuple(true, false, 2, 3, 2));
    // Phases are looked up by the number given in the script, here 5, and not by their place in
    // the list. The target belongs to this phase because it was the last one added before
    // Phase_Target.
    const QuestPhase& phase = *quest.FindPhase(5);
    EXPECT_EQ(std::tuple(phase.zone, phase.text), std::tuple(9u, "second"));
    EXPECT_THAT(phase.targets, ElementsAre(QuestMapTarget{1, 100, 200}));

    const CQuestData& famous = *Quests().FindQuest(8);
    // The fame limit of 70000 does not fit into 16 bits and must come through whole. A
    // prerequisite of 0xFFFF is stored as 0, and the level range stays unset because this quest is
    // bounded by fame.
    EXPECT_EQ(std::tuple(famous.minFame, famous.maxFame, famous.maxLevel, famous.prerequisite, famous.hidden),
              std::tuple(100u, 70000u, 0, 0u, true));
}

TEST_F(QuestTest, NativesMakeEveryTrigger)
{
    const CQuestData& quest = Load(R"(
        QuestStartLevel(1, 1, 9, 1, 0, 0, false); AddPhase(0, 1, "");
        Trigger_Start(); Trigger_Puton(1, 2, 1.0, 2.0, 3.0, 4.0); Trigger_Geton(3, 8, 5.0, 6.0, 7.0, 8.0);
        Trigger_Talk(4); Trigger_Kill(5, 6); Trigger_Pick(7, 8); Trigger_Fame(9);
        Trigger_LevelTalk(10, 11, "l"); Trigger_FameTalk(12, 13, "f"); Trigger_AbilityTalk(14, 15, 16, "a");)");
    std::vector<std::string> triggers;
    // One line of text per trigger makes a wrong field easy to spot in the failure output. An
    // empty refusal shows as two blanks in a row.
    for (const QuestTrigger& t : quest.phases.at(0).triggers)
        triggers.push_back(Format("%d %d %d %d %d %s %g/%g", t.kind, t.target, t.value, t.count, t.threshold, t.refusal,
                                  t.area.centre.z, t.area.radius));
    // The count comes first in the script's kill and pick calls: Trigger_Kill(5, 6) means target
    // 6, five times. Triggers without a count get 1. For the talk triggers the threshold comes
    // before the target, so Trigger_LevelTalk(10, 11, "l") has threshold 10 and target 11.
    EXPECT_THAT(triggers, ElementsAre("0 0 0 1 0  0/0", "1 1 2 1 0  300/400", "2 3 8 1 0  700/800", "3 4 0 1 0  0/0",
                                      "4 6 0 5 0  0/0", "5 8 0 7 0  0/0", "6 9 0 1 0  0/0", "7 11 0 1 10 l 0/0",
                                      "8 13 0 1 12 f 0/0", "9 16 14 1 15 a 0/0"));
}

TEST_F(QuestTest, EventsGoToTheCurrentSideOfTheCurrentTrigger)
{
    const CQuestData& quest = Load(R"(
        QuestTitle("lost"); AddPhase(0, 1, "lost"); QuestEnd();
        QuestStartLevel(1, 1, 9, 1, 0, 0, false); Trigger_Talk(1); Phase_Target(1, 1, 1);
        AddPhase(0, 1, ""); Else(); Event_Get(9, 9);
        Trigger_Start(); Event_Get(2, 50); Event_Get(3, 50); Event_MsgBox("");
        Else(); Event_AlarmBox("no"); Event_End();
        Trigger_Talk(1); Event_Get(1, 60); Event_Disappear(1, 2, 3); Event_Spawn(4, 1.0, 2.0, 3.0); Event_MonsterDrop(5, 6);
        Event_Phase(7); Event_Award(8, 9, 10, 11); Event_Move(12, 1.0, 2.0, 3.0); Event_TheaterMode();
        Event_AddQuest(1, 1); Event_AwardItem(1, 1, 1, 1); Event_AwardItemID(1, 1, 1, 1);
        Event_AwardItemClass(1, 1, 1, 1, 1); Event_AwardAbility(1, 1);
        AddPhase(0, 2, ""); Event_End(); QuestEnd(); Trigger_Start(); QuestTitle("lost");)");
    using enum QuestEventKind;
    // The title set before the quest was opened and the one set after QuestEnd are both lost.
    EXPECT_EQ(quest.title, "");
    // The two gifts of item 50 under the start trigger are added up, 2 + 3 = 5. Item 60 is given
    // under a talk trigger and so is not among the start items.
    EXPECT_THAT(quest.startItems, ElementsAre(testing::Pair(50, 5)));
    ASSERT_EQ(quest.phases.size(), 2u);
    // Opening the second phase also closes the trigger of the first, so the Event_End after it
    // finds no trigger and is dropped.
    EXPECT_TRUE(quest.phases[1].triggers.empty());
    const std::vector<QuestTrigger>& triggers = quest.phases[0].triggers;
    ASSERT_EQ(triggers.size(), 2u);
    // A message with an empty text is kept as well. Messages and events are held in separate lists
    // on each side of a trigger.
    EXPECT_THAT(triggers[0].success.messages, ElementsAre(QuestMessage{QuestMessageKind::MessageBox, ""}));
    EXPECT_THAT(triggers[0].failure.messages, ElementsAre(QuestMessage{QuestMessageKind::AlarmBox, "no"}));
    // Else turns to the failure side, and the next trigger starts on the success side again. The
    // Else and Event_Get before the first trigger of the phase have no effect.
    EXPECT_THAT(triggers[0].failure.events, ElementsAre(QuestEvent{End}));
    // The item or monster id moves to the front, so Event_Get(1, 60) becomes {60, 1}. Spawn
    // positions are scaled by 100 while those of Event_Move are not. Event_Award keeps its first
    // two numbers, and the five calls after Event_TheaterMode leave no event.
    const std::vector<QuestEvent> events = {
        {Get, {60, 1}}, {Disappear, {2, 1, 3}}, {Spawn, {4}, {100, 200, 300}}, {MonsterDrop, {6, 5}},
        {Phase, {7}},   {Award, {8, 9}},        {Move, {12}, {1, 2, 3}},       {TheaterMode}};
    EXPECT_EQ(triggers[1].success.events, events);
}

TEST_F(QuestTest, ADamagedImageLeavesNoQuests)
{
    // A good load comes first so that there is a quest to lose: a failed load has to empty the
    // manager and not leave the old quests standing.
    Load("QuestStartLevel(1, 1, 9, 1, 0, 0, false);");
    ScriptSetErrorHandler([](const char*) {});
    EXPECT_FALSE(Quests().Load(m_folder.Write("Quest.mcf", "damaged")));
    EXPECT_EQ(Quests().FindQuest(1), nullptr);
}

// Most rows differ from an accepted one in a single respect. The row with self has two obstacles,
// as quest 7 is already done and its prerequisite 6 is not; the answer AlreadyTaken shows which
// one is named first.
TEST_F(QuestTest, AvailabilityNamesTheFirstObstacle)
{
    using enum QuestAvailability;
    const uint16_t self[] = {7}, before[] = {6};
    // The quest's own id stands last of twelve, so the whole list of running quests has to be
    // searched.
    const uint16_t many[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7};
    // Class n stands for bit n - 1 of the mask, so mask 2 admits class 2 and refuses 1 and 0. The
    // nations are the decimal digits: 123 admits 1, 2 and 3 but not 4.
    const CQuestData levels{
        .id = 7, .minLevel = 10, .maxLevel = 20, .classMask = 2, .nationDigits = 123, .prerequisite = 6};
    // The digit 0 in 103 opens the quest to all nations, which is why nation 4 may take it. Both
    // ends of the fame range count as inside.
    const CQuestData fame{.minFame = 5, .maxFame = 9, .classMask = 2, .nationDigits = 103};
    const CQuestData unbounded{.minLevel = 1, .classMask = 2};
    const struct
    {
        const CQuestData& quest;
        QuestCandidate candidate;
        QuestAvailability expected;
    } cases[] = {
        {levels, {10, 0, 2, 2, before}, Available},
        {levels, {20, 0, 2, 1, before}, Available},
        {levels, {10, 0, 2, 4, before}, WrongNation},
        {levels, {10, 0, 1, 2, before}, WrongClass},
        {levels, {10, 0, 0, 2, before}, WrongClass},
        {levels, {10, 0, 2, 2, self}, AlreadyTaken},
        {levels, {10, 0, 2, 2, before, many}, AlreadyTaken},
        {levels, {10, 0, 2, 2}, PrerequisiteMissing},
        {levels, {21, 0, 2, 2, before}, LevelTooHigh},
        {levels, {1, 0, 2, 2, before}, LevelTooLow},
        {levels, {0, 0, 2, 2, before}, LevelFarTooLow},
        {fame, {0, 5, 2, 4}, Available},
        {fame, {0, 4, 2, 4}, FameTooLow},
        {fame, {0, 10, 2, 4}, FameTooHigh},
        {unbounded, {5, 5, 2, 1}, LevelTooLow},
    };
    // At a minimum of 10, level 1 is nine short and gives LevelTooLow, while level 0 is ten short
    // and gives LevelFarTooLow.
    for (const auto& row : cases)
        EXPECT_EQ(row.quest.CheckAvailability(row.candidate), row.expected) << &row - cases;
}
} // namespace
