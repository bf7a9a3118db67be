// The game server's quests, as far as a person trying them needs: a start is accepted while fewer than fifteen run,
// a cancel is confirmed, and a trigger that the client reports is counted down by one. A talk trigger that the client
// reports is spent at once and ends the quest, as the last step of the sample quests does. A quest whose first phase
// opens with a start trigger has it spent by the server as soon as the quest runs.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"

#include <algorithm>
#include <iterator>
#include <vector>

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
/// The sample quests whose first phase has a start trigger as its first trigger.
constexpr uint16_t kStartTriggered[] = {1};

struct QuestState
{
    std::vector<uint16_t> running;
};

bool IsRunning(const QuestState& state, uint16_t quest)
{
    return std::ranges::find(state.running, quest) != state.running.end();
}

void AnswerStartQuest(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t npc = in.U32();
    const uint16_t quest = in.U16();
    if (!in.Ok())
        return;
    QuestState& state = client.Server().State<QuestState>();
    uint16_t error = 0;
    if (IsRunning(state, quest))
        error = kAlreadyRunning;
    else if (state.running.size() >= kMaxRunning)
        error = kTooManyQuests;
    else
        state.running.push_back(quest);
    CByteWriter out;
    out.U32(character).U32(npc).U16(quest);
    client.Send({Command::CharStartQuest, out.Take(), error});
    if (error != 0 || std::ranges::find(kStartTriggered, quest) == std::end(kStartTriggered))
        return;
    CByteWriter started;
    started.U32(character).U16(quest).U8(1).U8(kStartTrigger).U8(0).U8(0);
    client.Send({Command::CharOperateTrigger, started.Take()});
}

void AnswerCancelQuest(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint16_t quest = in.U16();
    if (!in.Ok())
        return;
    QuestState& state = client.Server().State<QuestState>();
    const uint16_t error = IsRunning(state, quest) ? 0 : kNotRunning;
    std::erase(state.running, quest);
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
    // The client ignores a trigger of a quest that it does not run.
    QuestState& state = client.Server().State<QuestState>();
    const uint8_t left = kind == kTalkTrigger || counter == 0 ? 0 : static_cast<uint8_t>(counter - 1);
    CByteWriter out;
    out.U32(character).U16(quest).U8(phase).U8(kind).U8(index).U8(left);
    client.Send({Command::CharOperateTrigger, out.Take()});
    if (kind != kTalkTrigger)
        return;
    std::erase(state.running, quest);
    CByteWriter end;
    end.U32(character).U16(quest).U8(0);
    client.Send({Command::CharEndQuest, end.Take()});
}
} // namespace

void AddQuest(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharStartQuest, AnswerStartQuest);
    responders.Add(Service::Game, Command::CharCancelQuest, AnswerCancelQuest);
    responders.Add(Service::Game, Command::CharOperateTrigger, AnswerOperateTrigger);
}
} // namespace standin
