/*
 * Checks the life of a quest from its start through triggers and phases to its end or
 * cancellation, along with the list that replaces everything at once. The fixture defines two
 * quests in the shared quest manager and registers a host that records the messages of trigger
 * events. Packets then change the running quests in `game.status`, and the tests compare the
 * phase, the counters and the recorded messages. Counters hold what is still to be done, so they
 * fall towards 0.
 */
#include "client/game/handlers/QuestHandlers.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/tables/MonsterMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "tests/client/game/handlers/social/SocialTest.h"
#include "tools/sample/writers/tables/GameTableSet.h"

namespace
{
constexpr uint8_t kStartQuest = 106;
constexpr uint8_t kOperateTrigger = 107;
constexpr uint8_t kQuestInfo = 108;
constexpr uint8_t kEndQuest = 109;
constexpr uint8_t kCancelQuest = 121;

/// Remembers the messages of the trigger events that ran.
class RecordingHost : public CStatusHost
{
public:
    void ShowQuestMessages(const QuestMessageBox& box) override
    {
        for (const QuestMessage& line : box.lines)
            messages.push_back(line.text);
    }
    std::vector<std::string> messages;
};

// Success carries a message and the given events, failure a message alone. A test can therefore
// tell from the recorded text which of the two branches ran.
QuestTrigger Trigger(QuestTriggerKind kind, uint32_t count, std::vector<QuestEvent> events, std::string success,
                     std::string failure)
{
    // The target is 5 for all triggers, which is why the chat test defines a monster with that
    // identifier.
    QuestTrigger trigger{.kind = kind, .target = 5, .count = count};
    trigger.success = {{{QuestMessageKind::MessageBox, std::move(success)}}, std::move(events)};
    trigger.failure = {{{QuestMessageKind::MessageBox, std::move(failure)}}, {}};
    return trigger;
}

/// Quest 7 has five phases: 1 to 4 each with a kill trigger and a pick trigger, 5 with a talk that ends it. Quest 8
/// keeps nothing when it ends.
class QuestHandlers : public test::SocialTest
{
protected:
    QuestHandlers()
    {
        CQuestData quest{.id = 7, .phaseCount = 5, .completeSave = true, .title = "Wolves"};
        for (uint32_t number = 1; number <= 4; ++number)
        {
            QuestPhase phase{.zone = 8, .number = number};
            // A finished kill trigger leads to the next phase, so the one of phase 4 leads to 5.
            // Its messages carry the phase number, which shows from which phase a trigger was
            // taken.
            phase.triggers.push_back(Trigger(QuestTriggerKind::Kill, 3, {{QuestEventKind::Phase, {number + 1}}},
                                             "kill done " + std::to_string(number),
                                             "kill else " + std::to_string(number)));
            phase.triggers.push_back(Trigger(QuestTriggerKind::Pick, 2, {}, "pick done", "pick else"));
            quest.phases.push_back(std::move(phase));
        }
        QuestPhase last{.zone = 8, .number = 5};
        last.triggers.push_back(Trigger(QuestTriggerKind::Talk, 1, {{QuestEventKind::End}}, "talk done", "talk else"));
        quest.phases.push_back(std::move(last));
        // The copy has to be made before `quest` is moved into the manager. The two quests differ
        // only in their identifier and in whether completion is saved.
        CQuestData other = quest;
        other.id = 8;
        other.completeSave = false;
        CQuestMgr::GetInstance().Add(std::move(quest));
        CQuestMgr::GetInstance().Add(std::move(other));
        SetStatusHost(&host);
    }
    ~QuestHandlers() override
    {
        // The host is a member of this fixture, so it is unregistered before it goes. The
        // manager's quests would otherwise carry over into the next test.
        SetStatusHost(nullptr);
        CQuestMgr::DestroyInstance();
    }

    // The parser's result is not checked, so the same helper serves to start a quest that does not
    // exist.
    void Start(uint16_t questId) { ParseCharStartQuest(link, Packet(kStartQuest, Quest(questId, "00000000"))); }

    /// The own character's identifier, then `middle`, then the quest identifier.
    static std::string Quest(uint16_t questId, const std::string& middle = "")
    {
        // Only the low byte of the quest identifier is written, so the identifiers used here must
        // stay below 256.
        return "42000000 " + middle + test::ToHex(Bytes{static_cast<uint8_t>(questId), 0});
    }

    // The phase takes two bytes, then come the trigger's index within the phase and its remaining
    // count. An error code turns the packet into a failed trigger.
    static Bytes Trigger107(uint16_t questId, uint8_t phase, uint8_t index, uint8_t counter, uint16_t error = 0)
    {
        const Bytes tail{phase, 0, index, counter};
        return Packet(kOperateTrigger, Quest(questId) + test::ToHex(tail), error);
    }

    // Gives null when the quest is not running. The tests ask again after a packet instead of
    // keeping an old pointer.
    const QuestEntry* Running(uint16_t questId) { return game.status.FindQuest(questId); }

    RecordingHost host;
};

TEST_F(QuestHandlers, AStartedQuestRunsAtPhaseOneWithItsTriggersCounts)
{
    Start(7);
    const QuestEntry* quest = Running(7);
    ASSERT_NE(quest, nullptr);
    EXPECT_EQ(quest->phaseNumber, 1u);
    // The counters begin at the full counts of the first phase: 3 for the kill trigger and 2 for
    // the pick trigger.
    EXPECT_EQ(quest->counters, (std::vector<uint32_t>{3, 2}));

    Start(99); // no such quest
    EXPECT_EQ(game.status.GetRunningQuests().size(), 1u);
}

TEST_F(QuestHandlers, OnlyTheFirstTriggersProgressGoesIntoTheChat)
{
    const sample::CGameTableSet tables("monster 5 \"Grey Wolf\" hp=120");
    // The chat line names the target, so the monster must be known before the kill is reported.
    CMonsterMgr::GetInstance().SetMonsters(sample::TableContents(tables.monsters));
    Start(7);
    const size_t before = ChatRows().size();
    // The pick trigger moves first: the kill has no progress yet, so nothing is written.
    ASSERT_TRUE(ParseCharOperateTrigger(link, Trigger107(7, 1, 1, 1)));
    EXPECT_EQ(ChatRows().size(), before);
    // Two kills are left of three, so the line says 3 - 2 = 1 of 3.
    ASSERT_TRUE(ParseCharOperateTrigger(link, Trigger107(7, 1, 0, 2)));
    ASSERT_EQ(ChatRows().size(), before + 1);
    EXPECT_EQ(ChatRows().back(), FormatTableText(4265, "Grey Wolf", 1, 3));
    // A later pick reports the kill again.
    ASSERT_TRUE(ParseCharOperateTrigger(link, Trigger107(7, 1, 1, 0)));
    ASSERT_EQ(ChatRows().size(), before + 2);
    EXPECT_EQ(ChatRows().back(), FormatTableText(4265, "Grey Wolf", 1, 3));
    CMonsterMgr::DestroyInstance();
}

TEST_F(QuestHandlers, AStartRefusedShowsItsTextAndStillEndsTheWait)
{
    CClientSocket& socket = CClientSocket::CreateInstance();
    // The client is waiting for the answer to its start request. A refusal must end that wait too,
    // or the status would stay at `StartQuest`.
    socket.SetStatus(ClientStatus::StartQuest);
    EXPECT_FALSE(ParseCharStartQuest(link, Packet(kStartQuest, Quest(7, "00000000"), 4)));
    EXPECT_EQ(socket.GetStatus(), ClientStatus::Idle);
    EXPECT_EQ(BoxText(), Squeezed(TableText(2712)));
    EXPECT_EQ(Running(7), nullptr);
    CClientSocket::DestroyInstance();
}

TEST_F(QuestHandlers, ASpentTriggerOfAnotherPhaseMovesTheQuestThereFirst)
{
    Start(7);
    ASSERT_TRUE(ParseCharOperateTrigger(link, Trigger107(7, 1, 0, 1)));
    EXPECT_EQ(Running(7)->counters, (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(host.messages.empty()) << "a trigger with count left runs nothing";

    // The server has the quest in phase 3 already; its kill trigger moves it on to 4.
    ASSERT_TRUE(ParseCharOperateTrigger(link, Trigger107(7, 3, 0, 0)));
    EXPECT_EQ(host.messages, (std::vector<std::string>{"kill done 3"}));
    EXPECT_EQ(Running(7)->phaseNumber, 4u);
    EXPECT_EQ(Running(7)->counters, (std::vector<uint32_t>{3, 2}));
}

TEST_F(QuestHandlers, AFailedTriggerRunsItsElseEventsAndKeepsTheCount)
{
    Start(7);
    // The packet gives a count of 0 along with the error, yet the counter stays at 2. Only the
    // failure branch runs.
    EXPECT_FALSE(ParseCharOperateTrigger(link, Trigger107(7, 1, 1, 0, 4)));
    EXPECT_EQ(host.messages, (std::vector<std::string>{"pick else"}));
    EXPECT_EQ(Running(7)->counters, (std::vector<uint32_t>{3, 2}));

    host.messages.clear();
    // Error 6 opens a box of its own and does not run the failure branch, so no "kill else 1" is
    // recorded.
    EXPECT_FALSE(ParseCharOperateTrigger(link, Trigger107(7, 1, 0, 0, 6)));
    EXPECT_EQ(BoxText(), Squeezed(TableText(3569)));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(QuestHandlers, ATriggerThePhaseLacksOrAQuestNotRunningChangesNothing)
{
    Start(7);
    // A phase has the triggers 0 and 1, so index 2 is the first one outside. Index 200 comes with
    // an error, which shows that the failure path checks the index as well. Quest 8 is defined but
    // was never started.
    for (const Bytes& packet : {Trigger107(7, 1, 2, 0), Trigger107(7, 1, 200, 0, 4), Trigger107(8, 1, 0, 0)})
        EXPECT_FALSE(ParseCharOperateTrigger(link, packet));
    EXPECT_EQ(Running(7)->counters, (std::vector<uint32_t>{3, 2}));
    EXPECT_EQ(Running(7)->phaseNumber, 1u);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(QuestHandlers, TheQuestListReplacesBothListsAndBoundsThePhase)
{
    // Quest 8 is running beforehand, so the list has to remove it from the running quests and not
    // merely add to them.
    Start(8);
    // Quest 7 at phase 7 of 5, an unknown quest 99 at phase 1; completed: 8 and the unknown 98.
    const std::string running = "0700 07 00 01 02 03 04 05 06 07 08 09 "
                                "6300 01 00*10";
    // The two sizes are in bytes: 1A 00 is 26, two running entries of 2 + 1 + 10 bytes, and 04 00
    // covers two completed identifiers of 2 bytes.
    const Bytes packet = Packet(kQuestInfo, "00000000 00*10 1A00 0400 " + running + " 0800 6200");
    ASSERT_TRUE(ParseCharQuestInfo(link, packet));

    ASSERT_EQ(game.status.GetRunningQuests().size(), 1u);
    const QuestEntry& quest = game.status.GetRunningQuests().front();
    EXPECT_EQ(quest.id, 7);
    // Phase 7 is brought down to 5, the last one defined, so that `phase` has something to point
    // at. The entries for 99 and 98 are dropped because no quest is defined for them.
    EXPECT_EQ(quest.phaseNumber, 5u);
    ASSERT_NE(quest.phase, nullptr);
    EXPECT_EQ(quest.phase->number, 5u);
    // All ten counters of the record are kept, although phase 5 has a single trigger.
    EXPECT_EQ(quest.counters, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(game.status.GetCompletedQuests().size(), 1u);
    EXPECT_EQ(game.status.GetCompletedQuests().front().id, 8);
    EXPECT_TRUE(game.status.IsQuestCompleted(8));
}

TEST_F(QuestHandlers, AnEndedQuestIsKeptOnlyWhenItsDefinitionSaysSo)
{
    Start(7);
    Start(8);
    for (const uint16_t questId : {8, 7})
    {
        // Reset on each pass, so that the second quest has to raise the request itself. It is
        // raised for quest 8 too, although that one is not saved as completed.
        game.effects.completionRequest = 0;
        ASSERT_TRUE(ParseCharEndQuest(link, Packet(kEndQuest, Quest(questId) + " 00")));
        EXPECT_EQ(Running(questId), nullptr);
        EXPECT_EQ(game.effects.completionRequest, 1) << questId;
    }
    EXPECT_FALSE(game.status.IsQuestCompleted(8));
    EXPECT_TRUE(game.status.IsQuestCompleted(7));
    EXPECT_FALSE(ParseCharEndQuest(link, Packet(kEndQuest, Quest(7) + " 00"))) << "no longer running";
}

TEST_F(QuestHandlers, ACancelRemovesTheQuestOrShowsWhyNot)
{
    Start(7);
    // An error code leaves the quest running; only the box tells the player why.
    EXPECT_FALSE(ParseCharCancelQuest(link, Packet(kCancelQuest, Quest(7), 2)));
    EXPECT_EQ(BoxText(), Squeezed(TableText(2718)));
    EXPECT_NE(Running(7), nullptr);

    ASSERT_TRUE(ParseCharCancelQuest(link, Packet(kCancelQuest, Quest(7))));
    EXPECT_EQ(Running(7), nullptr);
    // A cancelled quest does not count as completed, even though quest 7 is saved when it ends
    // normally.
    EXPECT_FALSE(game.status.IsQuestCompleted(7));
}
} // namespace
