// The game server's quests, as far as a person trying them needs: a start is accepted while fewer than fifteen run,
// a cancel is confirmed, and a trigger that the client reports is counted down by one, a talk trigger at once. A
// quest whose first phase opens with a start trigger has it spent by the server as soon as the quest runs. When the
// spent trigger is the one that ends a sample quest, the server pays the quest's award and ends it; any other spent
// trigger leaves the quest to the events that the client runs. What a quest's script hands over as it starts comes
// into the inventory, and what its last trigger takes away goes out of it.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Experience.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <iterator>
#include <optional>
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

/// Money handed to the character comes as a pick-up without a ground item, and so does an item.
constexpr uint8_t kGoldPickUp = 1;
constexpr uint8_t kItemPickUp = 0;

/// An item of a sample quest's script: handed over by its start trigger, or taken away by the trigger that ends it.
struct QuestItem
{
    uint16_t quest;
    uint16_t prototype;
    uint8_t count;
};

/// The letter that the elder hands over and the smith takes.
constexpr QuestItem kStartItems[] = {{1, 3601, 1}};
constexpr QuestItem kEndItems[] = {{1, 3601, 1}};

struct QuestState
{
    std::vector<uint16_t> running;
};

bool IsRunning(const QuestState& state, uint16_t quest)
{
    return std::ranges::find(state.running, quest) != state.running.end();
}

/// The script's start items come into the inventory where they have room, each as a picked-up item.
void HandOverStartItems(CConnection& client, uint32_t character, uint16_t quest)
{
    CServer& server = client.Server();
    CCarried& carried = server.State<CCarried>();
    for (const QuestItem& item : kStartItems)
    {
        if (item.quest != quest)
            continue;
        const std::optional<uint16_t> place = carried.FreeInventoryPlace(server.ItemTable(), item.prototype);
        if (!place)
            continue;
        const Bytes record = carried.NewItemAt(*place, {.prototype = item.prototype, .count = item.count});
        CByteWriter out;
        out.U64(0)
            .U32(character)
            .U32(static_cast<uint32_t>(record.size()))
            .U16(*place)
            .U8(kItemPickUp)
            .U8(0)
            .Bytes(record);
        client.Send({Command::CharPickUp, out.Take()});
    }
}

/// The items that the ending trigger takes go out of the inventory, as far as it holds them; the script asks for
/// no line about them.
void TakeEndItems(CConnection& client, uint16_t quest)
{
    CCarried& carried = client.Server().State<CCarried>();
    for (const QuestItem& item : kEndItems)
    {
        if (item.quest != quest)
            continue;
        uint8_t wanted = item.count;
        std::vector<uint16_t> places;
        for (const auto& [position, carriedItem] : carried.Items())
            if (carriedItem.prototype == item.prototype && CCarried::KindOf(position) == CCarried::kInventoryKind)
                places.push_back(position);
        for (const uint16_t position : places)
        {
            if (wanted == 0)
                break;
            wanted = static_cast<uint8_t>(wanted - carried.Take(position, wanted));
            const CarriedItem* left = carried.At(position);
            CByteWriter out;
            out.Zeros(4).U16(position).U8(left ? left->count : 0).U8(0);
            client.Send({Command::CharDisappearItem, out.Take()});
        }
    }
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
    HandOverStartItems(client, character, quest);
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
        AwardExperience(client, award.experience);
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
    TakeEndItems(client, quest);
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
