/*
 * Keeps the running and completed quests and moves a running one through its phases. A phase
 * supplies the triggers and a counter for each; an answered trigger yields messages, then events,
 * and a Phase event sets the next phase. The lists of entries and the vectors of ids must change
 * together and in the same order.
 */
#include "client/gamedata/quest/QuestLog.h"

#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/StatusHost.h"

#include <algorithm>

namespace
{
constexpr uint32_t kSuccessButtons = 1027;
constexpr uint32_t kFailureButtons = 3;
} // namespace

// The definition belongs to the quest manager and goes stale when that loads or clears, so don't
// use an entry past that point.
QuestEntry::QuestEntry(uint16_t questId) : id(questId), definition(CQuestMgr::GetInstance().FindQuest(questId)) {}

bool CQuestLog::IsQuestCompleted(uint16_t questId) const
{
    return std::ranges::find(m_completedIds, questId) != m_completedIds.end();
}

QuestEntry& CQuestLog::AddQuest(uint16_t questId)
{
    m_runningIds.push_back(questId);
    return m_running.emplace_back(questId);
}

void CQuestLog::RememberCompleted(QuestEntry quest)
{
    m_completedIds.push_back(quest.id);
    m_completed.push_back(std::move(quest));
}

QuestEntry* CQuestLog::FindQuest(uint16_t questId)
{
    const auto found = std::ranges::find(m_running, questId, &QuestEntry::id);
    return found != m_running.end() ? &*found : nullptr;
}

size_t CQuestLog::RemoveQuest(const QuestEntry* quest)
{
    // Matches by address, not by id. The place is measured before the erase, which invalidates the
    // iterator, and then picks the same position in the ids.
    const auto found = std::ranges::find_if(m_running, [=](const QuestEntry& entry) { return &entry == quest; });
    const auto place = std::distance(m_running.begin(), found);
    if (found != m_running.end())
    {
        m_running.erase(found);
        m_runningIds.erase(m_runningIds.begin() + place);
    }
    return static_cast<size_t>(place);
}

// Counters stand at the same indexes as the triggers. For an unknown number they stay empty,
// phaseNumber keeps its old value and the host is not told.
void CQuestLog::SetQuestPhase(QuestEntry& quest, uint32_t number)
{
    quest.counters.clear();
    quest.phase = quest.definition ? quest.definition->FindPhase(number) : nullptr;
    if (!quest.phase)
        return;

    quest.phaseNumber = number;
    for (const QuestTrigger& trigger : quest.phase->triggers)
        quest.counters.push_back(trigger.count);
    GetStatusHost().OnQuestPhaseChanged(quest);
}

bool CQuestLog::RunTriggerEvents(QuestEntry& quest, const QuestTrigger& trigger, bool success)
{
    const QuestOutcome& outcome = success ? trigger.success : trigger.failure;
    if (!outcome.messages.empty())
    {
        // One alarm box among the messages is enough to make the last field false.
        const bool alarm = std::ranges::count(outcome.messages, QuestMessageKind::AlarmBox, &QuestMessage::kind) != 0;
        GetStatusHost().ShowQuestMessages({outcome.messages, success ? kSuccessButtons : kFailureButtons, !alarm});
    }

    for (const QuestEvent& event : outcome.events)
    {
        if (event.kind == QuestEventKind::End)
            return false;
        // This replaces the counters, so a trigger index found in the old phase no longer applies
        // to them.
        if (event.kind == QuestEventKind::Phase)
            SetQuestPhase(quest, event.values[0]);
        else if (event.kind == QuestEventKind::TheaterMode)
            GetStatusHost().EnterTheaterMode();
    }
    return true;
}

TriggerMatch CQuestLog::FindPositionTrigger(const CVector3& position)
{
    const uint32_t zone = GetStatusHost().GetCurrentZone();
    const auto isHere = [&](const QuestTrigger& trigger) {
        return trigger.value == zone && trigger.area.Contains(position);
    };
    for (QuestEntry& quest : m_running)
    {
        if (const TriggerMatch match = FindLiveTrigger(quest, QuestTriggerKind::Geton, isHere))
            return match;
    }
    return {};
}
