#pragma once

#include "client/gamedata/quest/QuestData.h"

#include <list>

/// A quest that the player is running or has completed.
struct QuestEntry
{
    /// Looks the definition up, and has no phase yet.
    explicit QuestEntry(uint16_t questId);

    uint16_t id;
    const CQuestData* definition; ///< Null for a quest that the script lacks.
    uint32_t phaseNumber = 0;
    const QuestPhase* phase = nullptr;
    std::vector<uint32_t> counters; ///< How often each trigger of the phase may still fire.
};

/// False if there is none.
struct TriggerMatch
{
    QuestEntry* quest = nullptr;
    const QuestTrigger* trigger = nullptr;
    size_t index = 0; ///< In its phase.

    explicit operator bool() const { return trigger != nullptr; }
};

/// The first trigger of the quest's phase that is of this kind, is not spent, and `fires`.
template <class Fires>
TriggerMatch FindLiveTrigger(QuestEntry& quest, QuestTriggerKind kind, Fires fires)
{
    const size_t count = quest.phase ? std::min(quest.phase->triggers.size(), quest.counters.size()) : 0;
    for (size_t index = 0; index < count; ++index)
    {
        const QuestTrigger& trigger = quest.phase->triggers[index];
        if (quest.counters[index] != 0 && trigger.kind == kind && fires(trigger))
            return {&quest, &trigger, index};
    }
    return {};
}

/// The player's quests, in the order in which they were added. An entry stays where it is until it is removed.
class CQuestLog
{
public:
    const std::list<QuestEntry>& GetRunningQuests() const { return m_running; }
    const std::list<QuestEntry>& GetCompletedQuests() const { return m_completed; }
    std::span<const uint16_t> GetRunningQuestIds() const { return m_runningIds; }
    std::span<const uint16_t> GetCompletedQuestIds() const { return m_completedIds; }
    bool IsQuestCompleted(uint16_t questId) const;

    QuestEntry& AddQuest(uint16_t questId);
    /// A running quest, or null.
    QuestEntry* FindQuest(uint16_t questId);
    /// Destroys the entry and returns the place that it had, or the number of running quests if it is none of them.
    size_t RemoveQuest(const QuestEntry* quest);
    void ClearQuests() { *this = {}; }

    /// A number without a phase leaves the quest without triggers.
    static void SetQuestPhase(QuestEntry& quest, uint32_t number);
    /// Shows a trigger's messages and runs its events. False if one of them ends the quest.
    static bool RunTriggerEvents(QuestEntry& quest, const QuestTrigger& trigger, bool success);
    /// The first area trigger of the current zone that holds this world position.
    TriggerMatch FindPositionTrigger(const CVector3& position);

protected:
    void RememberCompleted(QuestEntry quest);

private:
    std::list<QuestEntry> m_running;
    std::list<QuestEntry> m_completed;
    // The same again, for the availability checks that run every frame.
    std::vector<uint16_t> m_runningIds;
    std::vector<uint16_t> m_completedIds;
};
