/*
 * Requests and reads fame, ranking pages and consent offers. The builders pass ids on as given and
 * do not refuse 0. The readers rely on braced initializers running in order, and jump to absolute
 * packet offsets where bytes are left out.
 */
#include "client/net/protocol/CommunityPackets.h"

#include <algorithm>

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

RankingRecord ReadRankingRecord(CReplyReader& in)
{
    return {.name = in.Name(), .score = in.U32(), .level = in.U8(), .classId = in.U8()};
}

} // namespace

bool SendCharFameInfo(CRequestSink& link, CreatureId characterId)
{
    return CRequestWriter(Command::CharFameInfo).U32(characterId).Send(link);
}

Reply<CharFameInfoReply> ReadCharFameInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    // The nation is byte 16 and the fame starts at 21, so bytes 17 to 20 are passed over. From
    // there the fields follow without gaps.
    return in.Finish(CharFameInfoReply{
        .nation = in.At(16).U8(),
        .fame = in.At(21).U32(),
        .mileage = in.U32(),
        .ranks = in.Array<uint8_t, 2>(),
        .eventKind = in.U8(),
        .firstName = in.Name(),
        .secondName = in.Name(),
    });
}

bool SendCharRankingInfo(CRequestSink& link, CreatureId characterId, uint8_t classFilter, uint8_t page)
{
    return CRequestWriter(Command::CharRankingInfo).U32(characterId).U8(classFilter).U8(page).Zeros(2).Send(link);
}

Reply<CharRankingInfoReply> ReadCharRankingInfo(PacketBytes packet)
{
    // Must equal what ReadRankingRecord consumes: 16 bytes of name, 4 of score, and one each for
    // level and class.
    constexpr size_t kRankingRecordSize = 22;
    CReplyReader in(packet);
    CharRankingInfoReply reply{.classFilter = in.At(16).U8(), .page = in.U8()};
    // The count is not held to the packet's length: only the whole entries that are there count.
    const size_t announced = in.U16();
    // With 10 entries announced and 50 bytes left, 50 / 22 gives 2 entries, and the 6 bytes over
    // are not read as a record.
    const size_t count = std::min(announced, in.Remaining() / kRankingRecordSize);
    reply.entries = in.Records(count, ReadRankingRecord);
    return in.Finish(std::move(reply));
}

bool SendCharAuthorizePanel(CRequestSink& link, CreatureId characterId, CreatureId offererId, AuthorizeKind kind)
{
    return CRequestWriter(Command::CharAuthorizePanel).U32(characterId).U32(offererId).Enum(kind).Send(link);
}

Reply<CharAuthorizePanelReply> ReadCharAuthorizePanel(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharAuthorizePanelReply{
        .offererId = in.U32(),
        .offererName = in.Name(),
        .kind = in.Value<AuthorizeKind>(),
    });
}
