/*
 * Runs the quests of the character in the world: it keeps a countdown for each trigger of a
 * quest's current phase, and carries out a trigger's script events when its countdown reaches
 * zero. Counts come in two ways, from client reports checked by CountReportedTrigger and from
 * kills found by CountQuestKill, and a kill goes on to AnswerTrigger, which also answers the
 * reports. That function sends the new count and, at zero, starts CarryOutSpentTrigger, whose
 * events may move the quest to another phase or remove it. All progress lives in the server's
 * QuestBook, reached through OwnQuests, while the script table is only read.
 */
#include "tools/standin/QuestProgress.h"

#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Experience.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>

namespace standin
{
namespace
{
/// The error of a reported trigger whose phase still waits for the triggers before it: the client shows the
/// trigger's else-messages. (1 would be taken for a damaged reply.)
constexpr uint16_t kTriggerNotYet = 2;
/// Money handed to the character comes as a pick-up without a ground item, and so does an item.
constexpr uint8_t kGoldPickUp = 1;
constexpr uint8_t kItemPickUp = 0;

/// The triggers that the client itself sees fire and reports; the others are the server's to count.
bool IsReported(QuestTriggerKind kind)
{
    switch (kind)
    {
    case QuestTriggerKind::Geton:
    case QuestTriggerKind::Talk:
    case QuestTriggerKind::LevelTalk:
    case QuestTriggerKind::FameTalk:
    case QuestTriggerKind::AbilityTalk:
        return true;
    default:
        return false;
    }
}

// Null when the table lacks the quest or the quest lacks that phase, so a caller must check before
// it reads any triggers.
const QuestPhase* PhaseOf(const CServer& server, const RunningQuest& quest)
{
    const CQuestData* data = server.QuestTable().Find(quest.id);
    return data ? data->FindPhase(quest.phase) : nullptr;
}

// Rebuilds the counters in the order of the phase's triggers, so that one index serves both lists.
// A phase that the script lacks leaves the counters empty, and then no trigger of the quest can be
// counted.
void EnterPhase(const CServer& server, RunningQuest& quest, uint32_t number)
{
    quest.phase = number;
    quest.counters.clear();
    if (const QuestPhase* phase = PhaseOf(server, quest))
        for (const QuestTrigger& trigger : phase->triggers)
            quest.counters.push_back(trigger.count);
}

// The index must not exceed the number of counters. With counters 0, 3, 1, index 1 gives true and
// index 2 gives false, because the 3 before it is still open; index 0 looks at an empty range and
// gives true.
bool EarlierTriggersSpent(const RunningQuest& quest, size_t index)
{
    return std::all_of(quest.counters.begin(), quest.counters.begin() + static_cast<std::ptrdiff_t>(index),
                       [](uint32_t counter) { return counter == 0; });
}

// Caps instead of cutting off high bits: 300 becomes 255, and 256 does not turn into 0. The result
// is therefore 0 only for a counter of 0, which AnswerTrigger relies on to tell that a trigger is
// spent.
uint8_t CounterByte(uint32_t counter)
{
    return static_cast<uint8_t>(std::min<uint32_t>(counter, UINT8_MAX));
}

/// The item comes into the inventory where it has room, as a picked-up item.
void HandOver(CConnection& client, uint32_t character, uint16_t prototype, uint8_t count)
{
    CServer& server = client.Server();
    CCarried& carried = server.State<CCarried>();
    // Without a free place nothing is made and nothing is sent, and the remaining events of the
    // trigger still run.
    const std::optional<uint16_t> place = carried.FreeInventoryPlace(server.ItemTable(), prototype);
    if (!place)
        return;
    const Bytes record = carried.NewItemAt(*place, {.prototype = prototype, .count = count});
    CByteWriter out;
    // The size field holds the length of the item record that follows; PayAward puts the amount of
    // gold in the same field and sends no record.
    out.U64(0).U32(character).U32(static_cast<uint32_t>(record.size())).U16(*place).U8(kItemPickUp).U8(0).Bytes(record);
    client.Send({Command::CharPickUp, out.Take()});
}

/// The item goes out of the inventory, as far as it holds it; the script asks for no line about it.
void TakeAway(CConnection& client, uint16_t prototype, uint32_t count)
{
    CCarried& carried = client.Server().State<CCarried>();
    // The places are gathered first because taking items may change the container that this loop
    // walks through.
    std::vector<uint16_t> places;
    for (const auto& [position, item] : carried.Items())
        if (item.prototype == prototype && CCarried::KindOf(position) == CCarried::kInventoryKind)
            places.push_back(position);
    uint32_t wanted = count;
    for (const uint16_t position : places)
    {
        if (wanted == 0)
            break;
        // One stack gives up at most 255 here, and what it could not give stays wanted from the
        // next place. If 5 are wanted and the first stack holds 3, the second is asked for the
        // remaining 2.
        wanted -= carried.Take(position, CounterByte(wanted));
        const CarriedItem* left = carried.At(position);
        CByteWriter out;
        // The client is told how many are left at the place, not how many were taken; a place that
        // is now empty reports 0.
        out.Zeros(4).U16(position).U8(left ? left->count : 0).U8(0);
        client.Send({Command::CharDisappearItem, out.Take()});
    }
}

// Experience and gold are independent: a zero amount skips its own part, so an award of gold alone
// sends just the pick-up.
void PayAward(CConnection& client, uint32_t character, uint32_t experience, uint32_t gold)
{
    if (experience != 0)
        AwardExperience(client, experience);
    if (gold == 0)
        return;
    client.Server().State<CCarried>().Receive(gold);
    CByteWriter out;
    out.U64(0).U32(character).U32(gold).U16(0).U8(kGoldPickUp).U8(0);
    client.Send({Command::CharPickUp, out.Take()});
}

// Removes the quest from the running list, which makes pointers that Find gave into that list
// unusable. The completed list takes the quest only if the script marks it to be saved, and holds
// it once however often it ends.
void EndQuest(CConnection& client, uint32_t character, uint16_t quest)
{
    QuestProgress& quests = OwnQuests(client.Server());
    std::erase_if(quests.running, [&](const RunningQuest& running) { return running.id == quest; });
    const CQuestData* data = client.Server().QuestTable().Find(quest);
    if (data && data->completeSave && std::ranges::find(quests.completed, quest) == quests.completed.end())
        quests.completed.push_back(quest);
    CByteWriter out;
    out.U32(character).U16(quest).U8(0);
    client.Send({Command::CharEndQuest, out.Take()});
}

/// What the spent trigger's events have the server do, in their order; the client runs the same list for its part.
void CarryOutSpentTrigger(CConnection& client, uint32_t character, uint16_t quest, uint32_t phase, uint8_t index)
{
    CServer& server = client.Server();
    RunningQuest* running = OwnQuests(server).Find(quest);
    const CQuestData* data = server.QuestTable().Find(quest);
    // The event list is chosen by the phase in which the trigger was spent, not by the quest's
    // present phase. It stays the same list when one of its own events moves the quest on.
    const QuestPhase* definition = data ? data->FindPhase(phase) : nullptr;
    if (!running || !definition || index >= definition->triggers.size())
        return;
    for (const QuestEvent& event : definition->triggers[index].success.events)
    {
        switch (event.kind)
        {
        case QuestEventKind::Get:
            HandOver(client, character, static_cast<uint16_t>(event.values[0]), CounterByte(event.values[1]));
            break;
        case QuestEventKind::Disappear:
            TakeAway(client, static_cast<uint16_t>(event.values[0]), event.values[1]);
            break;
        case QuestEventKind::Award:
            PayAward(client, character, event.values[0], event.values[1]);
            break;
        case QuestEventKind::Phase:
            // The loop goes on after this, so events listed behind the phase change are still
            // carried out.
            EnterPhase(server, *running, event.values[0]);
            break;
        case QuestEventKind::End:
            // Ending the quest erases the record that `running` points to, so the loop must stop
            // here; events listed after the end are not carried out.
            return EndQuest(client, character, quest);
        default:
            break;
        }
    }
}
} // namespace

// The pointer leads into the vector, so it must be fetched again after a quest has been started or
// ended.
RunningQuest* QuestProgress::Find(uint16_t id)
{
    const auto found = std::ranges::find(running, id, &RunningQuest::id);
    return found == running.end() ? nullptr : &*found;
}

QuestProgress& OwnQuests(CServer& server)
{
    // The first use for a character creates an empty set of quests. References to it survive the
    // adding of other characters, since a map does not move its elements.
    return server.State<QuestBook>().characters[server.State<WorldState>().characterId];
}

Bytes QuestListBody(uint32_t character, const QuestProgress& quests)
{
    constexpr size_t kRecordCounters = 10;
    constexpr size_t kRecordSize = 13;
    CByteWriter out;
    // Both lengths count bytes, not entries: two running quests and three completed ones give 26
    // and 6.
    out.Zeros(10)
        .U32(character)
        .U16(static_cast<uint16_t>(quests.running.size() * kRecordSize))
        .U16(static_cast<uint16_t>(quests.completed.size() * sizeof(uint16_t)));
    for (const RunningQuest& quest : quests.running)
    {
        out.U16(quest.id).U8(static_cast<uint8_t>(quest.phase));
        // Each record is filled up to ten counters, with zeros where the phase has fewer triggers,
        // because the 13 bytes are 2 for the identifier, 1 for the phase and 10 for the counters.
        for (size_t i = 0; i < kRecordCounters; ++i)
            out.U8(i < quest.counters.size() ? CounterByte(quest.counters[i]) : 0);
    }
    for (const uint16_t id : quests.completed)
        out.U16(id);
    return out.Take();
}

bool StartQuest(CConnection& client, uint16_t quest)
{
    QuestProgress& progress = OwnQuests(client.Server());
    if (progress.Find(quest))
        return false;
    EnterPhase(client.Server(), progress.running.emplace_back(RunningQuest{.id = quest}), 1);
    return true;
}

// The phase must be the one the quest is in now, so a late report for a phase already left counts
// nothing. A refused report leaves the counter as it is, and an accepted one lowers it by one.
std::optional<TriggerAnswer> CountReportedTrigger(CConnection& client, uint16_t quest, uint32_t phase, uint8_t kind,
                                                  uint8_t index)
{
    RunningQuest* running = OwnQuests(client.Server()).Find(quest);
    const QuestPhase* definition = running ? PhaseOf(client.Server(), *running) : nullptr;
    // The index is checked against the script's triggers and the stored counters before either is
    // read.
    if (!definition || phase != running->phase || index >= definition->triggers.size() ||
        index >= running->counters.size())
        return std::nullopt;
    const QuestTrigger& trigger = definition->triggers[index];
    // A trigger that is already spent gives no answer, which keeps its counter from wrapping below
    // zero and its events from running twice.
    if (static_cast<uint8_t>(trigger.kind) != kind || !IsReported(trigger.kind) || running->counters[index] == 0)
        return std::nullopt;
    if (!EarlierTriggersSpent(*running, index))
        return TriggerAnswer{.phase = phase, .counter = CounterByte(running->counters[index]), .refused = true};
    return TriggerAnswer{.phase = phase, .counter = CounterByte(--running->counters[index])};
}

void AnswerTrigger(CConnection& client, uint32_t character, uint16_t quest, uint8_t kind, uint8_t index,
                   const TriggerAnswer& answer)
{
    CByteWriter out;
    out.U32(character).U16(quest).U8(static_cast<uint8_t>(answer.phase)).U8(kind).U8(index).U8(answer.counter);
    // The count goes out before the spent trigger's events, so their packets are sent after it.
    client.Send({Command::CharOperateTrigger, out.Take(), answer.refused ? kTriggerNotYet : uint16_t{0}});
    if (!answer.refused && answer.counter == 0)
        CarryOutSpentTrigger(client, character, quest, answer.phase, index);
}

void CountQuestKill(CConnection& client, uint32_t character, uint16_t prototype)
{
    CServer& server = client.Server();
    // Works on a copy of the identifiers and looks each quest up again, because answering a kill
    // can erase entries from the running list.
    std::vector<uint16_t> quests;
    for (const RunningQuest& running : OwnQuests(server).running)
        quests.push_back(running.id);
    // A spent hunt may end its quest, which leaves the list.
    for (const uint16_t quest : quests)
    {
        RunningQuest* running = OwnQuests(server).Find(quest);
        const QuestPhase* definition = running ? PhaseOf(server, *running) : nullptr;
        if (!definition)
            continue;
        // One kill lowers at most one trigger of each quest. With two hunts for the same monster
        // in a phase, the second starts to count once the first is at zero.
        for (size_t index = 0; index < definition->triggers.size() && index < running->counters.size(); ++index)
        {
            const QuestTrigger& trigger = definition->triggers[index];
            if (trigger.kind != QuestTriggerKind::Kill || trigger.target != prototype ||
                running->counters[index] == 0 || !EarlierTriggersSpent(*running, index))
                continue;
            const TriggerAnswer answer{.phase = running->phase, .counter = CounterByte(--running->counters[index])};
            AnswerTrigger(client, character, quest, static_cast<uint8_t>(QuestTriggerKind::Kill),
                          static_cast<uint8_t>(index), answer);
            // The answer may have changed the phase or erased the quest, so `running` and its
            // counters must not be read after it.
            break;
        }
    }
}
} // namespace standin
