#pragma once

// A quest's definition: phases, which hold triggers, which hold events. Progress is the server's.

#include "client/gamedata/tables/RecordFields.h"
#include "common/base/math/Vector3.h"

#include <map>
#include <span>
#include <string>
#include <vector>

/// A sphere in world units.
struct QuestArea
{
    CVector3 centre{};
    float radius = 0;

    bool Contains(const CVector3& position) const { return Vec3Distance(position, centre) <= radius; }
};

/// The client runs only End, Phase and TheaterMode; the rest are the server's.
enum class QuestEventKind : uint8_t
{
    Disappear = 0,
    Get = 1,
    Spawn = 2,
    MonsterDrop = 3,
    End = 4,
    Award = 5,
    Phase = 7, ///< Its first value is the number of the next phase.
    Move = 12,
    TheaterMode = 13,
};

struct QuestEvent
{
    QuestEventKind kind = QuestEventKind::End;
    std::array<uint32_t, 3> values{};
    CVector3 position{}; ///< World units for Spawn, metres for Move.

    bool operator==(const QuestEvent&) const = default;
};

enum class QuestMessageKind : char
{
    MessageBox = 'm',
    AlarmBox = 'a',
};

struct QuestMessage
{
    QuestMessageKind kind = QuestMessageKind::MessageBox;
    std::string text{};

    bool operator==(const QuestMessage&) const = default;
};

/// What happens when the server has answered a trigger.
struct QuestOutcome
{
    std::vector<QuestMessage> messages{};
    std::vector<QuestEvent> events{};
};

enum class QuestTriggerKind : uint8_t
{
    Start,
    Puton,
    Geton,
    Talk,
    Kill,
    Pick,
    Fame,
    LevelTalk,
    FameTalk,
    AbilityTalk,
};

struct QuestTrigger
{
    QuestTriggerKind kind = QuestTriggerKind::Start;
    uint32_t target = 0;    ///< The NPC, monster, item or fame.
    uint32_t value = 0;     ///< Geton: the zone of the area. AbilityTalk: the skill.
    uint32_t count = 1;     ///< How often it must fire.
    uint32_t threshold = 0; ///< The level, fame or skill grade that a conditional talk needs...
    std::string refusal{};  ///< ...and what the NPC says to a character below it.
    QuestArea area{};
    QuestOutcome success{};
    QuestOutcome failure{};
};

/// A mark on the map, in metres.
struct QuestMapTarget
{
    int32_t icon = 0;
    int32_t x = 0;
    int32_t z = 0;

    bool operator==(const QuestMapTarget&) const = default;
};

struct QuestPhase
{
    uint32_t zone = 0;
    uint32_t number = 0; ///< By which the server names it.
    std::string text{};
    std::vector<QuestTrigger> triggers{};
    std::vector<QuestMapTarget> targets{};
};

enum class QuestStartKind : uint16_t
{
    Npc = 0,
    Item = 1,
    Area = 2,
};

/// The character that wants a quest.
struct QuestCandidate
{
    uint32_t level = 0;
    uint32_t fame = 0;
    uint32_t classId = 0;
    uint32_t nation = 0;
    std::span<const uint16_t> completed{};
    std::span<const uint16_t> running{};
};

enum class QuestAvailability : uint8_t
{
    Available = 0,
    WrongClass = 1,
    AlreadyTaken = 2,
    PrerequisiteMissing = 3,
    LevelTooHigh = 4,
    LevelFarTooLow = 5,
    LevelTooLow = 6, ///< Also for a quest that has neither a level range nor a fame range.
    WrongNation = 7,
    FameTooLow = 8,
    FameTooHigh = 9,
};

constexpr uint16_t kQuestTypeFlag = 0xF000;

struct CQuestData
{
    uint16_t id = 0;
    uint16_t type = 0;       ///< The start kind, perhaps with `kQuestTypeFlag`.
    uint16_t phaseCount = 0; ///< 0 if the script never ended the quest.
    uint16_t minLevel = 0;
    uint16_t maxLevel = 0;
    uint32_t minFame = 0;
    uint32_t maxFame = 0;
    uint32_t classMask = 0;
    uint16_t nationDigits = 0; ///< Its decimal digits are the nations admitted; a 0 admits all.
    bool startFlag = false;
    uint32_t prerequisite = 0; ///< A quest that must be completed; 0 for none.
    bool hidden = false;       ///< No NPC offers it.

    uint16_t skillPointBonus = 0;
    uint16_t abilityPoint = 0;
    bool completeSave = false; ///< It is remembered as completed.
    bool cancelItemDel = true; ///< Cancelling it takes its items away.

    std::string title{};
    std::string description{};
    std::string shortDescription{};
    std::string levelText{};
    std::string awardText{};
    std::string iconFile = "Quest_misc01.dds";
    IconRect iconRect{42, 114, 84, 156};

    uint32_t areaZone = 0;
    QuestArea area{}; ///< Where a quest of the start kind Area begins.
    std::vector<QuestPhase> phases{};
    std::map<uint16_t, uint8_t> startItems{}; ///< Counts by prototype.

    QuestStartKind GetStartKind() const { return static_cast<QuestStartKind>(type & ~kQuestTypeFlag); }
    /// The first phase with this number, or null.
    const QuestPhase* FindPhase(uint32_t number) const;
    QuestAvailability CheckAvailability(const QuestCandidate& candidate) const;
};
