/*
 * Builds and reads the duel messages for characters and parties. One command byte tells the steps
 * of a duel apart, and the readers take their fields in the order of the initializers.
 */
#include "client/net/protocol/DuelPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

// Five bytes for a member; ReadCharPartyDuelInfo runs this as often as the count byte before the
// list says.
PartyDuelMember ReadPartyDuelMember(CReplyReader& in)
{
    return {.id = in.U32(), .level = in.U8()};
}

} // namespace

bool SendCharDuelCmd(CRequestSink& link, CreatureId characterId, CreatureId otherId, DuelCommand command)
{
    return CRequestWriter(Command::CharDuelCmd).U32(characterId).U32(otherId).Enum(command).Send(link);
}

Reply<CharDuelCmdReply> ReadCharDuelCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharDuelCmdReply{.subjectId = in.U32(), .otherId = in.U32(), .command = in.Value<DuelCommand>()});
}

Reply<CharPartyDuelInfoReply> ReadCharPartyDuelInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharPartyDuelInfoReply{
        .askerId = in.U32(),
        .askerName = in.Name(),
        .command = in.Value<DuelCommand>(),
        .members = in.Records(in.U8(), ReadPartyDuelMember),
    });
}
