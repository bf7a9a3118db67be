/*
 * Writes the administrator command and reads its reply, field by field in wire order.
 */
#include "client/net/protocol/AdminPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

bool SendCharAdminCmd(CRequestSink& link, const CharAdminCmdRequest& request)
{
    if (request.name.empty())
        return false;
    // Every command sends the same fields. With subject 0, the 16-bit field holds the zone in its
    // low byte and the channel in its high byte: zone 2 and channel 3 give 0x0302.
    return CRequestWriter(Command::CharAdminCmd)
        .Enum(request.command)
        .Name(request.name)
        .U16(request.subject != 0 ? request.subject : static_cast<uint16_t>(request.zone | request.channel << 8))
        .Point(request.position)
        .U32(request.amount)
        .Zeros(4)
        .U32(request.firstExtra)
        .U32(request.secondExtra)
        .Send(link);
}

Reply<CharAdminCmdReply> ReadCharAdminCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharAdminCmdReply{.command = in.Value<AdminCommand>()});
}
