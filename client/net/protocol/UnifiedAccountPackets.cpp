/*
 * Decodes the list of servers and characters offered to an account, and sends back the choice. The
 * list has two tables at fixed offsets, whose counts stand at the front of the packet. The choice
 * carries a fixed number of character slots, whatever the caller supplies.
 */
#include "client/net/protocol/UnifiedAccountPackets.h"

#include "client/net/protocol/AuthPackets.h"
#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <algorithm>
#include <utility>

namespace
{

// Takes 14 bytes with its gaps: 1+5+1+3+4. Ten of them from byte 43 end at 183, exactly where the
// characters begin.
UnifiedServerRecord ReadUnifiedServerRecord(CReplyReader& in)
{
    return {.server = in.U8(), .stateFlags = in.Past(5).U8(), .gold = in.Past(3).U32()};
}

UnifiedCharacterRecord ReadUnifiedCharacterRecord(CReplyReader& in)
{
    return {
        .name = in.FixedText(kWideNameSize),
        .id = in.U32(),
        .classId = in.Past(4).U16(),
        .level = in.U8(),
        .server = in.U8(),
    };
}

} // namespace

Reply<AuthUnifiedCharInfoReply> ReadAuthUnifiedCharInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    AuthUnifiedCharInfoReply reply;
    const size_t serverCount = in.At(16).U8();
    const size_t characterCount = in.U8();
    reply.windowValue = in.U8();
    reply.choicesLeft = in.U8();
    reply.assignedIds = in.Array<CreatureId, kCharacterSlotCount>();
    // The cap keeps a larger count from reading character records as servers.
    reply.servers =
        in.At(kUnifiedServerListOffset).Records(std::min(serverCount, kMaxUnifiedServers), ReadUnifiedServerRecord);
    // Three servers end at byte 85, so the reader must jump to 183. Without characters the jump is
    // skipped and no record is read.
    if (characterCount > 0)
        in.At(kUnifiedCharacterListOffset);
    reply.characters = in.Records(std::min(characterCount, kMaxUnifiedCharacters), ReadUnifiedCharacterRecord);
    return in.Finish(std::move(reply));
}

bool SendAuthUnifiedCharSelect(CRequestSink& link, std::string_view passwordField,
                               std::span<const CreatureId> characterIds, uint8_t server, uint8_t option)
{
    CRequestWriter out(Command::AuthUnifiedCharSelect);
    out.Text(passwordField, kPasswordFieldSize).U8(server).U8(option).Zeros(10);
    // Writes exactly five ids: two given ids are followed by three zeros, and a sixth is ignored.
    for (size_t slot = 0; slot < kCharacterSlotCount; ++slot)
        out.U32(slot < characterIds.size() ? characterIds[slot] : 0);
    return out.Send(link);
}

Reply<EmptyReply> ReadAuthUnifiedCharSelect(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(EmptyReply{});
}
