#pragma once

// The quests that the character runs, as the game server keeps them: the phase that each has reached and what is
// left of each trigger of that phase. The client reports only the triggers that it sees fire (an arrival, a talk);
// the server counts the rest, a hunt among them, and tells the client each new count. A trigger waits for the
// triggers before it in its phase: a talk that ends a hunt's phase is refused until the hunt is full. Each character
// has quests of its own, kept from one login to the next, which the server lists at every entry into the world.

#include "tools/standin/Connection.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace standin
{
struct RunningQuest
{
    uint16_t id = 0;
    uint32_t phase = 1;
    /// One for each trigger of the phase, counting down to 0, when the trigger is spent.
    std::vector<uint32_t> counters;
};

/// The quests of one character.
struct QuestProgress
{
    std::vector<RunningQuest> running;
    /// The ended quests that the script keeps as completed, in the order in which they ended.
    std::vector<uint16_t> completed;

    RunningQuest* Find(uint16_t id);
};

/// The quests of every character, by its identifier.
struct QuestBook
{
    std::map<uint32_t, QuestProgress> characters;
};

/// The quests of the character in the world.
QuestProgress& OwnQuests(CServer& server);

/// The quest list that the client is sent as the character enters the world: the running quests, 13 bytes each
/// (identifier, phase, and what is left of each of ten triggers), then the completed quests' identifiers.
Bytes QuestListBody(uint32_t character, const QuestProgress& quests);

/// The answer to a trigger that the client reports, as the server counted it.
struct TriggerAnswer
{
    uint32_t phase = 0;
    uint8_t counter = 0;
    /// Refused: the triggers before it in the phase are not yet spent.
    bool refused = false;
};

/// Makes the quest run at its first phase. False while it runs already.
bool StartQuest(CConnection& client, uint16_t quest);

/// Counts the trigger that the client reports at that index of the quest's phase, of that kind, once. Nothing when the
/// server does not run the quest by its script or the trigger is not one that the client may report there.
std::optional<TriggerAnswer> CountReportedTrigger(CConnection& client, uint16_t quest, uint32_t phase, uint8_t kind,
                                                  uint8_t index);

/// Sends the trigger's new count, and once it is spent carries out what the script has the server do: the items that
/// it hands over and takes away, its award, the next phase, and the end of the quest.
void AnswerTrigger(CConnection& client, uint32_t character, uint16_t quest, uint8_t kind, uint8_t index,
                   const TriggerAnswer& answer);

/// A monster of that prototype felled by the character: each running quest whose phase hunts it counts it, and the
/// client is told.
void CountQuestKill(CConnection& client, uint32_t character, uint16_t prototype);
} // namespace standin
