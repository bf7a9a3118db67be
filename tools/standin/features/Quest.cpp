// The game server's quests, as far as a person trying them needs: a start is accepted while fewer than fifteen run,
// a cancel is confirmed, and a trigger that the client reports is counted down by one, a talk trigger at once. A
// quest whose first phase opens with a start trigger has it spent by the server as soon as the quest runs. When the
// spent trigger is the one that ends a sample quest, the server pays the quest's award and ends it; any other spent
// trigger leaves the quest to the events that the client runs.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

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

/// A trigger that the client reports and whose events end the quest, with the award that the quest promises.
struct FinalTrigger
{
    uint16_t quest;
    uint8_t phase;
    uint8_t index;
    uint32_t experience;
    uint32_t gold;
};

/// The sample quests that end at a reported trigger (talk, arrival or fame), as their scripts give them.
constexpr FinalTrigger kFinalTriggers[] = {
    {1, 2, 0, 50, 100}, {2, 2, 0, 300, 250}, {3, 1, 0, 0, 500}, {4, 2, 0, 120, 80}, {6, 2, 0, 0, 200},
    {7, 1, 0, 20, 0},   {8, 1, 0, 0, 0},     {9, 2, 0, 150, 0}, {11, 1, 0, 400, 0}, {13, 1, 0, 0, 100},
};

/// Money handed to the character comes as a pick-up without a ground item.
constexpr uint8_t kGoldPickUp = 1;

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

const FinalTrigger* FindFinalTrigger(uint16_t quest, uint8_t phase, uint8_t index)
{
    const auto found = std::ranges::find_if(kFinalTriggers, [&](const FinalTrigger& trigger) {
        return trigger.quest == quest && trigger.phase == phase && trigger.index == index;
    });
    return found == std::end(kFinalTriggers) ? nullptr : found;
}

void PayAward(CConnection& client, uint32_t character, const FinalTrigger& award)
{
    CServer& server = client.Server();
    if (award.experience != 0)
    {
        server.State<WorldState>().ownExperience += award.experience;
        CByteWriter experience;
        experience.U32(character).U32(award.experience);
        client.Send({Command::CharAwardExp, experience.Take()});
    }
    if (award.gold != 0)
    {
        server.State<CCarried>().Receive(award.gold);
        CByteWriter gold;
        gold.U64(0).U32(character).U32(award.gold).U16(0).U8(kGoldPickUp).U8(0);
        client.Send({Command::CharPickUp, gold.Take()});
    }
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
    const FinalTrigger* final = left == 0 && IsRunning(state, quest) ? FindFinalTrigger(quest, phase, index) : nullptr;
    if (!final)
        return;
    std::erase(state.running, quest);
    PayAward(client, character, *final);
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
