/*
 * Gives a data script the functions that build quest definitions. Four pointers hold the place
 * that the script has reached: the quest, its last phase, that phase's last trigger, and the
 * success or failure side that takes events and messages. Starting a quest or a phase clears the
 * pointers below it, and a call that finds its pointer null adds nothing. A quest is in the
 * manager from its start call on, so later calls change it there.
 */
#include "client/gamedata/quest/QuestNatives.h"

#include "client/gamedata/quest/QuestMgr.h"
#include "client/net/protocol/WireTypes.h"

namespace
{
constexpr size_t kMaxIconFileSize = 31;
/// In place of a prerequisite: the quest has none, and no NPC offers it.
constexpr uint32_t kHiddenQuestMark = 0xFFFF;

// The script gives metres, while positions are compared in world units, so centre and radius are
// both scaled.
QuestArea ToArea(float x, float y, float z, float radius)
{
    return {CVector3{x, y, z} * kMetresToWorld, radius * kMetresToWorld};
}

/// A native that stores its one argument in the current quest.
template <class Field>
auto Setter(CQuestData* const& quest, Field CQuestData::*field)
{
    // The pointer is captured by reference, because registration comes before the script starts a
    // quest. A copy would stay null, and the native would store nothing.
    return [&quest, field](Field value) {
        if (quest)
            quest->*field = std::move(value);
    };
}
} // namespace

void CQuestNatives::Register(const ScriptHandle& script)
{
    RegisterQuestBounds(script);
    RegisterQuestFields(script);
    RegisterPhases(script);
    RegisterTriggers(script);
    RegisterEvents(script);
}

void CQuestNatives::RegisterQuestBounds(const ScriptHandle& script)
{
    // Leaves the fame bounds at 0, by which CheckAvailability sees that there is no fame range.
    // The native for fame does the reverse.
    const auto startByLevel = [this](uint16_t id, uint16_t minLevel, uint16_t maxLevel, uint32_t classMask,
                                     uint32_t prerequisite, uint16_t nationDigits, bool startFlag) {
        CQuestData& quest = StartQuest(id, classMask, prerequisite, nationDigits, startFlag);
        quest.minLevel = minLevel;
        quest.maxLevel = maxLevel;
    };
    const auto startByFame = [this](uint16_t id, uint32_t minFame, uint32_t maxFame, uint32_t classMask,
                                    uint32_t prerequisite, uint16_t nationDigits, bool startFlag) {
        CQuestData& quest = StartQuest(id, classMask, prerequisite, nationDigits, startFlag);
        quest.minFame = minFame;
        quest.maxFame = maxFame;
    };
    const auto end = [this] {
        // The phases are counted while the quest is still current, since EndQuest clears the
        // pointer.
        if (m_quest)
            m_quest->phaseCount = static_cast<uint16_t>(m_quest->phases.size());
        EndQuest();
    };
    ScriptRegisterFunction(script, startByLevel, "QuestStartLevel");
    ScriptRegisterFunction(script, startByFame, "QuestStartFame");
    ScriptRegisterFunction(script, end, "QuestEnd");
}

void CQuestNatives::RegisterQuestFields(const ScriptHandle& script)
{
    const auto setType = [this](uint16_t type, int flag) {
        // Type 2 with a flag is stored as 0xF002, and GetStartKind masks the flag off to get 2
        // again.
        if (m_quest)
            m_quest->type = static_cast<uint16_t>(flag != 0 ? type + kQuestTypeFlag : type);
    };
    const auto setArea = [this](uint32_t zone, float x, float y, float z, float radius) {
        if (!m_quest)
            return;
        m_quest->areaZone = zone;
        m_quest->area = ToArea(x, y, z, radius);
    };
    const auto setIcon = [this](std::string_view file, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
        if (!m_quest)
            return;
        m_quest->iconFile = CutText(file, kMaxIconFileSize);
        m_quest->iconRect = {left, top, right, bottom};
    };
    ScriptRegisterFunction(script, setType, "QuestType");
    ScriptRegisterFunction(script, setArea, "QuestArea");
    ScriptRegisterFunction(script, setIcon, "QuestIcon");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::title), "QuestTitle");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::description), "QuestDesc");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::shortDescription), "QuestShortDesc");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::completeSave), "QuestCompleteSave");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::levelText), "QuestLevel");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::awardText), "QuestAward");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::skillPointBonus), "QuestSkillPointBonus");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::cancelItemDel), "QuestCancelItemDel");
    ScriptRegisterFunction(script, Setter(m_quest, &CQuestData::abilityPoint), "QuestAbilityPoint");
}

void CQuestNatives::RegisterPhases(const ScriptHandle& script)
{
    const auto addPhase = [this](uint32_t zone, uint32_t number, std::string text) {
        if (!m_quest)
            return;
        // Growing the vector can move the phases, so the pointer is taken afresh from the new
        // element.
        m_phase = &m_quest->phases.emplace_back(QuestPhase{zone, number, std::move(text)});
        // Until the new phase has a trigger of its own, events and messages are dropped. Without
        // this reset they would land in a trigger of the previous phase.
        m_trigger = nullptr;
        m_outcome = nullptr;
    };
    const auto addTarget = [this](int32_t icon, int32_t x, int32_t z) {
        if (m_phase)
            m_phase->targets.push_back({icon, x, z});
    };
    ScriptRegisterFunction(script, addPhase, "AddPhase");
    ScriptRegisterFunction(script, addTarget, "Phase_Target");
}

void CQuestNatives::RegisterTriggers(const ScriptHandle& script)
{
    using enum QuestTriggerKind;
    const auto bind = [&](std::string_view name, auto native) { ScriptRegisterFunction(script, native, name); };
    // Each of these helpers returns a native that copies the kind, so it still works when this
    // method's locals are gone.
    const auto inArea = [this](QuestTriggerKind kind) {
        // For Geton, the value is the zone that FindPositionTrigger compares with the current one.
        return [this, kind](uint32_t target, uint32_t value, float x, float y, float z, float radius) {
            AddTrigger({.kind = kind, .target = target, .value = value, .area = ToArea(x, y, z, radius)});
        };
    };
    const auto once = [this](QuestTriggerKind kind) {
        // The count keeps its default of 1, so SetQuestPhase allows the trigger one firing.
        return [this, kind](uint32_t target) { AddTrigger({.kind = kind, .target = target}); };
    };
    const auto counted = [this](QuestTriggerKind kind) {
        // The script names the count first: (5, 120) becomes target 120 with a count of 5, and the
        // counter starts at 5.
        return [this, kind](uint32_t count, uint32_t target) {
            AddTrigger({.kind = kind, .target = target, .count = count});
        };
    };
    const auto conditionalTalk = [this](QuestTriggerKind kind) {
        return [this, kind](uint32_t threshold, uint32_t npc, std::string refusal) {
            AddTrigger({.kind = kind, .target = npc, .threshold = threshold, .refusal = std::move(refusal)});
        };
    };

    bind("Trigger_Start", [this] { AddTrigger({.kind = Start}); });
    bind("Trigger_Puton", inArea(Puton));
    bind("Trigger_Geton", inArea(Geton));
    bind("Trigger_Talk", once(Talk));
    bind("Trigger_Fame", once(Fame));
    bind("Trigger_Kill", counted(Kill));
    bind("Trigger_Pick", counted(Pick));
    bind("Trigger_LevelTalk", conditionalTalk(LevelTalk));
    bind("Trigger_FameTalk", conditionalTalk(FameTalk));
    // The skill goes into value and the grade into threshold, the two fields that
    // FindAbilityTalkTrigger hands to HasLearned. The NPC is the target, as in the other talks.
    bind("Trigger_AbilityTalk", [this](uint32_t skill, uint32_t grade, uint32_t npc, std::string refusal) {
        AddTrigger(
            {.kind = AbilityTalk, .target = npc, .value = skill, .threshold = grade, .refusal = std::move(refusal)});
    });
    // What follows goes to the failure side until the next trigger begins; no native switches the
    // same trigger back to success.
    bind("Else", [this] { m_outcome = m_trigger ? &m_trigger->failure : nullptr; });
}

void CQuestNatives::RegisterEvents(const ScriptHandle& script)
{
    using enum QuestEventKind;
    const auto bind = [&](std::string_view name, auto native) { ScriptRegisterFunction(script, native, name); };

    bind("Event_Get", [this](uint32_t count, uint32_t item) {
        // The script gives the count first, but the event stores the item first: (3, 500) is kept
        // as {500, 3, 0}.
        AddEvent({Get, {item, count}});
        // A current trigger implies a current quest, as EndQuest clears both, so m_quest needs no
        // test. Amounts of one item add up: 2 and then 3 make 5.
        if (m_trigger && m_trigger->kind == QuestTriggerKind::Start)
            m_quest->startItems[static_cast<uint16_t>(item)] += static_cast<uint8_t>(count);
    });
    bind("Event_Disappear", [this](uint32_t count, uint32_t item, uint32_t extra) {
        AddEvent({Disappear, {item, count, extra}});
    });
    bind("Event_MonsterDrop", [this](uint32_t count, uint32_t item) { AddEvent({MonsterDrop, {item, count}}); });
    bind("Event_Spawn", [this](uint32_t target, float x, float y, float z) {
        // Scaled to world units here, while Event_Move keeps its metres, so a reader of the
        // position must look at the event's kind.
        AddEvent({Spawn, {target}, CVector3{x, y, z} * kMetresToWorld});
    });
    bind("Event_Move", [this](uint32_t target, float x, float y, float z) { AddEvent({Move, {target}, {x, y, z}}); });
    // The last two arguments are accepted but not stored.
    bind("Event_Award", [this](uint32_t first, uint32_t second, int, int) { AddEvent({Award, {first, second}}); });
    bind("Event_Phase", [this](uint32_t number) { AddEvent({Phase, {number}}); });
    bind("Event_End", [this] { AddEvent({End}); });
    bind("Event_TheaterMode", [this] { AddEvent({TheaterMode}); });
    // Messages are kept apart from events, so their order relative to each other is lost;
    // RunTriggerEvents shows the messages first.
    bind("Event_MsgBox", [this](std::string text) { AddMessage(QuestMessageKind::MessageBox, std::move(text)); });
    bind("Event_AlarmBox", [this](std::string text) { AddMessage(QuestMessageKind::AlarmBox, std::move(text)); });

    // The server runs the same script, and only it acts on these.
    bind("Event_AddQuest", [](int, int) {});
    bind("Event_AwardItem", [](int, int, int, int) {});
    bind("Event_AwardItemID", [](int, int, int, int) {});
    bind("Event_AwardItemClass", [](int, int, int, int, int) {});
    bind("Event_AwardAbility", [](int, int) {});
}

CQuestData& CQuestNatives::StartQuest(uint16_t id, uint32_t classMask, uint32_t prerequisite, uint16_t nationDigits,
                                      bool startFlag)
{
    // Closes a quest that the script left open, so that its phase and trigger can't take calls
    // meant for the new one.
    EndQuest();
    // The mark is stored as 0, or CheckAvailability would demand that quest 65535 be completed.
    const bool hidden = prerequisite == kHiddenQuestMark;
    m_quest = &m_quests.Add({.id = id,
                             .classMask = classMask,
                             .nationDigits = nationDigits,
                             .startFlag = startFlag,
                             .prerequisite = hidden ? 0 : prerequisite,
                             .hidden = hidden});
    return *m_quest;
}

void CQuestNatives::EndQuest()
{
    m_quest = nullptr;
    m_phase = nullptr;
    m_trigger = nullptr;
    m_outcome = nullptr;
}

void CQuestNatives::AddTrigger(QuestTrigger trigger)
{
    if (!m_phase)
        return;
    // Growing the vector can move earlier triggers, so both pointers are set anew for each one.
    m_trigger = &m_phase->triggers.emplace_back(std::move(trigger));
    m_outcome = &m_trigger->success;
}

void CQuestNatives::AddEvent(const QuestEvent& event)
{
    if (m_outcome)
        m_outcome->events.push_back(event);
}

void CQuestNatives::AddMessage(QuestMessageKind kind, std::string text)
{
    if (m_outcome)
        m_outcome->messages.push_back({kind, std::move(text)});
}
