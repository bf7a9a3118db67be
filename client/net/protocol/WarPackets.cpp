/*
 * Decodes war schedules, notices, map marks and statue changes, and sends the request to join or
 * leave a war. Small record readers take the shared CReplyReader by reference and leave it just
 * behind their record, which lets Records call them back to back. Their field widths therefore fix
 * the spacing of the lists.
 */
#include "client/net/protocol/WarPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

// Reads all 10 bytes even when present is false, so that the next record still starts in the right
// place.
WarRecord ReadWarRecord(CReplyReader& in)
{
    return {.present = in.Bool8(), .state = in.U8(), .id = in.U32(), .seconds = in.U32()};
}

CastleWarRecord ReadCastleWarRecord(CReplyReader& in)
{
    return {.castleId = in.U32(), .warValue = in.U8()};
}

WarMarkRecord ReadWarMarkRecord(CReplyReader& in)
{
    // Remembered so that the same bytes can be read twice, first as fields and then raw. The
    // fields add up to 4+4+1+1+1+12 = 23, which is kSize; a different kSize would put the next
    // mark out of step.
    const size_t start = in.Position();
    WarMarkRecord record{
        .key = in.U32(),
        .objectKind = in.U32(),
        .nation = in.U8(),
        .secondState = in.Bool8(),
        .alert = in.Bool8(),
        .position = in.Point(),
    };
    // The large map keeps the entry whole, as it came.
    in.Seek(start);
    record.entry = in.Array<uint8_t, WarMarkRecord::kSize>();
    return record;
}

} // namespace

Reply<CharWarStateReply> ReadCharWarState(PacketBytes packet)
{
    CReplyReader in(packet);
    CharWarStateReply reply;
    reply.mode = in.U8();
    // Must be read before the jump to byte 16. The castles follow the five wars, so they start at
    // 16 + 5*10 = 66 and take 5 bytes each.
    const size_t castleCount = in.U8();
    reply.wars = in.At(16).Records<kWarKindCount>(ReadWarRecord);
    reply.castles = in.Records(castleCount, ReadCastleWarRecord);
    return in.Finish(std::move(reply));
}

Reply<CharMapMarkerReply> ReadCharMapMarker(PacketBytes packet)
{
    CReplyReader in(packet);
    // Mode and rotation are read first, then At moves the same reader to the war record.
    return in.Finish(
        CharMapMarkerReply{.mode = in.U8(), .isRotationA = in.Bool8(), .record = ReadWarRecord(in.At(16))});
}

// The kind goes out before the value, the reverse of the parameter order; the reply uses the same
// layout.
bool SendCharCastleNotice(CRequestSink& link, CreatureId characterId, uint8_t value, WarFlagKind kind)
{
    return CRequestWriter(Command::CharCastleNotice).U32(characterId).Enum(kind).U8(value).Send(link);
}

Reply<CharCastleNoticeReply> ReadCharCastleNotice(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCastleNoticeReply{.characterId = in.U32(), .kind = in.Value<WarFlagKind>(), .value = in.U8()});
}

Reply<CharOwnCreatureFlagReply> ReadCharOwnCreatureFlag(PacketBytes packet)
{
    CReplyReader in(packet, 18);
    return in.Finish(CharOwnCreatureFlagReply{.grade = in.U8()});
}

// Reads the full set of fields whatever the kind. The single-byte fields run from zone at 63 to
// namesGuild at 68, so firstValue starts at 69 and secondNumber is at 77.
Reply<CharWorldWeaponInfoReply> ReadCharWorldWeaponInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharWorldWeaponInfoReply{
        .firstName = in.Name(),
        .secondName = in.Name(),
        .guildName = in.GuildName(),
        .campId = in.U32(),
        .zone = in.At(63).U8(),
        .kind = in.U8(),
        .firstNumber = in.U8(),
        .nation = in.U8(),
        .variant = in.U8(),
        .namesGuild = in.Bool8(),
        .firstValue = in.U32(),
        .secondValue = in.U32(),
        .secondNumber = in.U8(),
    });
}

Reply<CharWarMessageReply> ReadCharWarMessage(PacketBytes packet)
{
    CReplyReader in(packet);
    CharWarMessageReply reply;
    const size_t count = in.At(16).U32();
    // Marks start at byte 20, behind the 32-bit count, so the second one begins at 43.
    reply.marks = in.Records(count, ReadWarMarkRecord);
    return in.Finish(std::move(reply));
}

Reply<CharStatueInfoReply> ReadCharStatueInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharStatueInfoReply{
        .mileage = in.U32(),
        .firstFigure = in.U16(),
        .secondFigure = in.U16(),
        .hitPoints = in.U16(),
        .monsterKind = in.U16(),
        .side = in.U8(),
        .statueIndex = in.U8(),
    });
}

Reply<CharCameraScriptReply> ReadCharCameraScript(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCameraScriptReply{.removedId = in.U32(), .addedId = in.U32(), .position = in.Point()});
}
