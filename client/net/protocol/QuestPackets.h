/*
 * Declares the requests that start, advance and cancel a quest, and the bodies of the replies.
 * Senders report failure through their result; parsers report it through the error of the Reply,
 * with a zeroed body. The quest id links the replies about single quests to the records in the
 * full quest list.
 */
#pragma once

// Starting, advancing and ending quests.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <vector>

// Fixes the bytes read for each running quest, so a change here also needs a new kRunningQuestSize
// in the parser.
constexpr size_t kQuestCounterCount = 10;

/// `npcId` is 0 for a quest that no NPC offers.
bool SendCharStartQuest(CRequestSink& link, CreatureId characterId, CreatureId npcId, uint16_t questId);

struct CharStartQuestReply
{
    CreatureId characterId = 0;
    CreatureId npcId = 0;
    uint16_t questId = 0;
};
Reply<CharStartQuestReply> ReadCharStartQuest(PacketBytes packet);

// Sent in the order of its members. Only the character id is checked; the other fields go out as
// given.
struct CharOperateTriggerRequest
{
    CreatureId characterId = 0;
    uint16_t questId = 0;
    uint8_t phase = 0;
    uint8_t triggerKind = 0;
    uint8_t triggerIndex = 0;
    uint8_t counter = 0;
};
bool SendCharOperateTrigger(CRequestSink& link, const CharOperateTriggerRequest& request);

// Carries no trigger kind, unlike the request, so a handler has only the quest, phase and index to
// find the trigger.
struct CharOperateTriggerReply
{
    CreatureId characterId = 0;
    uint16_t questId = 0;
    uint8_t phase = 0;
    uint8_t triggerIndex = 0; ///< May name a trigger that the phase does not have.
    uint8_t counter = 0;      ///< 0 once the trigger is spent.
};
Reply<CharOperateTriggerReply> ReadCharOperateTrigger(PacketBytes packet);

bool SendCharCancelQuest(CRequestSink& link, CreatureId characterId, uint16_t questId);

struct CharCancelQuestReply
{
    CreatureId characterId = 0;
    uint16_t questId = 0;
};
Reply<CharCancelQuestReply> ReadCharCancelQuest(PacketBytes packet);

struct CharEndQuestReply
{
    CreatureId characterId = 0;
    uint16_t questId = 0;
};
Reply<CharEndQuestReply> ReadCharEndQuest(PacketBytes packet);

// Decoded field by field from 13 bytes, so the layout in memory need not match the wire.
struct RunningQuestRecord
{
    uint16_t questId = 0;
    uint8_t phase = 0;
    std::array<uint8_t, kQuestCounterCount> counters{};
};

// Running quests come with their phase and counters, completed ones as bare ids. Either list may
// be empty in a reply that succeeded.
struct CharQuestInfoReply
{
    std::vector<RunningQuestRecord> running{};
    std::vector<uint16_t> completed{};
};
Reply<CharQuestInfoReply> ReadCharQuestInfo(PacketBytes packet);
