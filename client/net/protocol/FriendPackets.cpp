/*
 * Sends changes to the friend list and the reject list and decodes what the server reports about
 * them. ReadEntry serves both a single changed entry and a whole list; only entries of a whole
 * friend list carry the flags word. The whole list gives its size in bytes, from which the number
 * of entries is worked out.
 */
#include "client/net/protocol/FriendPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

constexpr uint8_t kFriendList = 5;
constexpr uint8_t kRejectList = 6;
// The two sizes differ by the 4 bytes of `flags`, and each must match what ReadEntry consumes,
// since the entry count comes from dividing by it.
constexpr size_t kFriendEntrySize = 35;
constexpr size_t kRejectEntrySize = 31;

FriendRecord ReadEntry(CReplyReader& in, bool hasFlags)
{
    // Braced initialisers run from left to right, so the reads follow the order of the members.
    // Without flags nothing is read for them and `name` comes right after `id`.
    return {
        .id = in.U32(),
        .flags = hasFlags ? in.U32() : 0,
        .name = in.Name(),
        .value = in.U32(),
        .classId = in.U16(),
        .level = in.U8(),
        .presence = in.U32(),
    };
}

} // namespace

bool SendCharFriendAdd(CRequestSink& link, std::string_view name, FriendListKind list)
{
    if (name.empty() || (list != FriendListKind::Friends && list != FriendListKind::Rejects))
        return false;
    // The four zero bytes stand where SendCharFriendDelete puts the identifier of the entry.
    return CRequestWriter(Command::CharFriendAdd).Name(name).Zeros(4).Enum(list).Send(link);
}

bool SendCharFriendDelete(CRequestSink& link, CreatureId entryId, FriendListKind list, std::string_view name)
{
    return CRequestWriter(Command::CharFriendDelete).Name(name).U32(entryId).Enum(list).Send(link);
}

Reply<CharFriendAddReply> ReadCharFriendAdd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharFriendAddReply{.name = in.Name(), .characterId = in.U32()});
}

Reply<CharFriendAckReply> ReadCharFriendAck(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharFriendAckReply{.entry = ReadEntry(in, false), .change = in.Value<FriendChange>()});
}

Reply<CharFriendDBReply> ReadCharFriendDB(PacketBytes packet)
{
    CReplyReader in(packet);
    CharFriendDBReply reply;
    const size_t size = in.At(34).U32();
    const uint8_t kind = in.At(49).U8();
    // Remaining is asked after the byte at 49 is read, so the size is held against the bytes that
    // follow it, where the entries begin.
    in.Require((kind == kFriendList || kind == kRejectList) && size <= in.Remaining());
    const bool friends = kind == kFriendList;
    reply.list = friends ? FriendListKind::Friends : FriendListKind::Rejects;
    // 70 bytes of friends make 70 / 35 = 2 entries, 93 bytes of rejects 93 / 31 = 3. The division
    // rounds down, so a partial entry at the end is not counted.
    const size_t count = size / (friends ? kFriendEntrySize : kRejectEntrySize);
    reply.entries = in.Records(count, [friends](CReplyReader& list) { return ReadEntry(list, friends); });
    return in.Finish(std::move(reply));
}
