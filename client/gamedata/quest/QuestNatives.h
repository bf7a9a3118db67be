#pragma once

#include "client/gamedata/quest/QuestData.h"
#include "client/script/Script.h"

class CQuestMgr;

/// The functions with which a script defines quests. Each adds to the quest, phase or trigger that was begun last, and
/// does nothing while there is none. Must outlive the script's run.
class CQuestNatives
{
public:
    explicit CQuestNatives(CQuestMgr& quests) : m_quests(quests) {}

    void Register(const ScriptHandle& script);

private:
    void RegisterQuestBounds(const ScriptHandle& script);
    void RegisterQuestFields(const ScriptHandle& script);
    void RegisterPhases(const ScriptHandle& script);
    void RegisterTriggers(const ScriptHandle& script);
    void RegisterEvents(const ScriptHandle& script);

    CQuestData& StartQuest(uint16_t id, uint32_t classMask, uint32_t prerequisite, uint16_t nationDigits,
                           bool startFlag);
    void EndQuest();
    void AddTrigger(QuestTrigger trigger);
    void AddEvent(const QuestEvent& event);
    void AddMessage(QuestMessageKind kind, std::string text);

    CQuestMgr& m_quests;
    CQuestData* m_quest = nullptr;
    QuestPhase* m_phase = nullptr;
    QuestTrigger* m_trigger = nullptr;
    QuestOutcome* m_outcome = nullptr; ///< The side of the trigger that takes events.
};
