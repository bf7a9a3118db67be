/*
 * Builds the quest requests and decodes the quest replies. Each sender returns false for a
 * character id of 0 before it builds a packet. Most parsers read a few fixed fields, while the
 * quest info holds two lists whose lengths are given in bytes and have to be turned into counts.
 */
#include "client/net/protocol/QuestPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

// Two bytes of quest id, one of phase and ten counters. It has to change together with
// ReadRunningQuestRecord() and kQuestCounterCount.
constexpr size_t kRunningQuestSize = 13;

RunningQuestRecord ReadRunningQuestRecord(CReplyReader& in)
{
    return {
        .questId = in.U16(),
        .phase = in.U8(),
        .counters = in.Array<uint8_t, kQuestCounterCount>(),
    };
}

} // namespace

bool SendCharStartQuest(CRequestSink& link, CreatureId characterId, CreatureId npcId, uint16_t questId)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharStartQuest).U32(characterId).U32(npcId).U16(questId).Send(link);
}

Reply<CharStartQuestReply> ReadCharStartQuest(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharStartQuestReply{.characterId = in.U32(), .npcId = in.U32(), .questId = in.U16()});
}

bool SendCharOperateTrigger(CRequestSink& link, const CharOperateTriggerRequest& request)
{
    if (request.characterId == 0)
        return false;
    return CRequestWriter(Command::CharOperateTrigger)
        .U32(request.characterId)
        .U16(request.questId)
        .U8(request.phase)
        .U8(request.triggerKind)
        .U8(request.triggerIndex)
        .U8(request.counter)
        .Send(link);
}

Reply<CharOperateTriggerReply> ReadCharOperateTrigger(PacketBytes packet)
{
    CReplyReader in(packet);
    // The trigger index is read at a fixed offset, which passes over what lies between it and the
    // phase.
    return in.Finish(CharOperateTriggerReply{
        .characterId = in.U32(),
        .questId = in.U16(),
        .phase = in.U8(),
        .triggerIndex = in.At(20).U8(),
        .counter = in.U8(),
    });
}

bool SendCharCancelQuest(CRequestSink& link, CreatureId characterId, uint16_t questId)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharCancelQuest).U32(characterId).U16(questId).Send(link);
}

Reply<CharCancelQuestReply> ReadCharCancelQuest(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCancelQuestReply{.characterId = in.U32(), .questId = in.U16()});
}

Reply<CharEndQuestReply> ReadCharEndQuest(PacketBytes packet)
{
    // Refuses a packet whose header gives fewer than 19 bytes, even if both fields below could be
    // read from it.
    CReplyReader in(packet, 19);
    return in.Finish(CharEndQuestReply{.characterId = in.U32(), .questId = in.U16()});
}

Reply<CharQuestInfoReply> ReadCharQuestInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharQuestInfoReply reply;
    // Both sizes are in bytes and precede the lists. A running size of 40 gives 3 records and a
    // remainder of 1.
    const size_t runningSize = in.At(26).U16();
    const size_t completedSize = in.U16();
    reply.running = in.Records(runningSize / kRunningQuestSize, ReadRunningQuestRecord);
    // Skips the remainder, or the completed list would start inside the running block.
    in.Past(runningSize % kRunningQuestSize);
    // The division drops an odd last byte: 7 bytes give 3 ids.
    reply.completed = in.Vector<uint16_t>(completedSize / sizeof(uint16_t));
    return in.Finish(std::move(reply));
}
