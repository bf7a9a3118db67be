// The game server's quests, run as the game folder's quest script says: a start is accepted while fewer than fifteen
// run, a cancel is confirmed, and a trigger is counted as the script gives it, a hunt's by the server at each kill
// and an arrival's or a talk's when the client reports it (`QuestProgress.h`). A quest whose first phase opens with
// a start trigger has it spent as soon as the quest runs. A spent trigger has the server carry out its part of the
// trigger's events: items handed over and taken away, the award paid, the next phase and the end. A quest that the
// server does not know from a script only has the triggers that the client reports spent. Each character keeps its
// own quests, running and completed, which the client is sent each time the character enters the world.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/QuestProgress.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
constexpr size_t kMaxRunning = 15;
constexpr uint16_t kTooManyQuests = 4;
constexpr uint16_t kAlreadyRunning = 2;
constexpr uint16_t kNotRunning = 3;
constexpr uint8_t kStartTrigger = 0;
constexpr uint8_t kTalkTrigger = 3;

void AnswerStartQuest(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t npc = in.U32();
    const uint16_t quest = in.U16();
    if (!in.Ok())
        return;
    QuestProgress& progress = OwnQuests(client.Server());
    uint16_t error = 0;
    if (progress.Find(quest))
        error = kAlreadyRunning;
    else if (progress.running.size() >= kMaxRunning)
        error = kTooManyQuests;
    else
        StartQuest(client, quest);
    CByteWriter out;
    out.U32(character).U32(npc).U16(quest);
    client.Send({Command::CharStartQuest, out.Take(), error});
    RunningQuest* running = error == 0 ? progress.Find(quest) : nullptr;
    const CQuestData* data = client.Server().QuestTable().Find(quest);
    const QuestPhase* first = running && data ? data->FindPhase(running->phase) : nullptr;
    if (!first || first->triggers.empty() || first->triggers.front().kind != QuestTriggerKind::Start)
        return;
    running->counters.front() = 0;
    AnswerTrigger(client, character, quest, kStartTrigger, 0, {.phase = running->phase, .counter = 0});
}

void AnswerCancelQuest(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint16_t quest = in.U16();
    if (!in.Ok())
        return;
    QuestProgress& progress = OwnQuests(client.Server());
    const uint16_t error = progress.Find(quest) ? 0 : kNotRunning;
    std::erase_if(progress.running, [&](const RunningQuest& running) { return running.id == quest; });
    CByteWriter out;
    out.U32(character).U16(quest);
    client.Send({Command::CharCancelQuest, out.Take(), error});
}

void AnswerOperateTrigger(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint16_t quest = in.U16();
    const uint8_t phase = in.U8();
    const uint8_t kind = in.U8();
    const uint8_t index = in.U8();
    const uint8_t counter = in.U8();
    if (!in.Ok())
        return;
    if (client.Server().QuestTable().Find(quest))
    {
        // A report that the quest's course does not hold at that point, or of a quest that does not run, goes
        // unanswered, as a server ignores it.
        if (const std::optional<TriggerAnswer> answer = CountReportedTrigger(client, quest, phase, kind, index))
            AnswerTrigger(client, character, quest, kind, index, *answer);
        return;
    }
    // Without the script the report is taken as it comes; the client ignores a trigger of a quest that it does not run.
    const uint8_t left = kind == kTalkTrigger || counter == 0 ? 0 : static_cast<uint8_t>(counter - 1);
    CByteWriter out;
    out.U32(character).U16(quest).U8(phase).U8(kind).U8(index).U8(left);
    client.Send({Command::CharOperateTrigger, out.Take()});
}
/// After the character login's answer, and only when it let the character in.
void SendQuestList(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint32_t character = in.U32();
    CServer& server = client.Server();
    if (!in.Ok() || !server.State<WorldState>().IsOwn(character))
        return;
    client.Send({Command::CharQuestInfo, QuestListBody(character, OwnQuests(server))});
}
} // namespace

void AddQuest(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharStartQuest, AnswerStartQuest);
    responders.Add(Service::Game, Command::CharCancelQuest, AnswerCancelQuest);
    responders.Add(Service::Game, Command::CharOperateTrigger, AnswerOperateTrigger);
    responders.Add(Service::Game, Command::CharLogin, SendQuestList);
}
} // namespace standin
