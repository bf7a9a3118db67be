/*
 * Works out which quests and quest triggers are open to the player's own character. A candidate is
 * gathered from the profile, the host and the quest ids, and each definition's availability check
 * judges it. The talk searches share one helper and differ in the condition that they pass to it.
 */
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/StatusHost.h"

namespace
{
constexpr size_t kMaxRunningQuestsRead = 20;
constexpr size_t kMaxCompletedQuestsRead = 1000;

// Cuts from the end, so the ids added first are the ones kept. A shorter list passes whole, as 3
// ids do under a limit of 20.
std::span<const uint16_t> AtMost(size_t count, std::span<const uint16_t> ids)
{
    return ids.first(std::min(count, ids.size()));
}

template <class IsMet>
TriggerMatch FindConditionalTalk(QuestEntry& quest, QuestTriggerKind kind, CreatureId npcId, IsMet isMet)
{
    return FindLiveTrigger(quest, kind, [&](const QuestTrigger& trigger) {
        if (trigger.target != npcId)
            return false;
        const bool met = isMet(trigger);
        // A refusal is shown during the search, which then goes on to the next trigger. So one
        // call can show a refusal and still return a later match.
        if (!met && !trigger.refusal.empty())
            GetStatusHost().ShowQuestRefusal(trigger.refusal);
        return met;
    });
}
} // namespace

void CCharStatus::AddCompletedQuest(QuestEntry quest)
{
    RememberCompleted(std::move(quest));
    UpdateStatus();
}

// The two spans view the log's ids without copying them, so use the candidate before a quest is
// added or removed.
QuestCandidate CCharStatus::GetQuestCandidate() const
{
    return {.level = character.profile.level,
            .fame = character.profile.fame,
            .classId = character.profile.classId,
            .nation = GetStatusHost().GetOwnNation(),
            .completed = AtMost(kMaxCompletedQuestsRead, GetCompletedQuestIds()),
            .running = AtMost(kMaxRunningQuestsRead, GetRunningQuestIds())};
}

const CQuestData* CCharStatus::FindStartableQuest(const CVector3& position) const
{
    const uint32_t zone = GetStatusHost().GetCurrentZone();
    const QuestCandidate candidate = GetQuestCandidate();
    for (const CQuestData& quest : CQuestMgr::GetInstance().GetQuests())
    {
        // The first match in script order wins, however many areas overlap here.
        if (quest.GetStartKind() == QuestStartKind::Area && quest.areaZone == zone && quest.area.Contains(position) &&
            quest.CheckAvailability(candidate) == QuestAvailability::Available)
            return &quest;
    }
    return nullptr;
}

TriggerMatch CCharStatus::FindTalkTrigger(QuestEntry& quest, CreatureId npcId)
{
    return FindConditionalTalk(quest, QuestTriggerKind::Talk, npcId, [](const QuestTrigger&) { return true; });
}

TriggerMatch CCharStatus::FindLevelTalkTrigger(QuestEntry& quest, CreatureId npcId) const
{
    return FindConditionalTalk(quest, QuestTriggerKind::LevelTalk, npcId,
                               [&](const QuestTrigger& talk) { return character.profile.level >= talk.threshold; });
}

TriggerMatch CCharStatus::FindFameTalkTrigger(QuestEntry& quest, CreatureId npcId) const
{
    return FindConditionalTalk(quest, QuestTriggerKind::FameTalk, npcId,
                               [&](const QuestTrigger& talk) { return character.profile.fame >= talk.threshold; });
}

TriggerMatch CCharStatus::FindAbilityTalkTrigger(QuestEntry& quest, CreatureId npcId) const
{
    return FindConditionalTalk(quest, QuestTriggerKind::AbilityTalk, npcId,
                               [&](const QuestTrigger& talk) { return HasLearned(talk.value, talk.threshold); });
}
