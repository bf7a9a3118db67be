#pragma once

// The quests that the character runs, as the game server keeps them: the phase that each has reached and what is
// left of each trigger of that phase. The client reports only the triggers that it sees fire (an arrival, a talk);
// the server counts the rest, a hunt among them, and tells the client each new count. A trigger waits for the
// triggers before it in its phase: a talk that ends a hunt's phase is refused until the hunt is full.

#include "tools/standin/Connection.h"

#include <cstdint>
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

struct QuestProgress
{
    std::vector<RunningQuest> running;

    RunningQuest* Find(uint16_t id);
};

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
