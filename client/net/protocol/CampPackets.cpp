/*
 * Decodes the camp replies and builds the requests for commands, rights and material. Fields are
 * read in the order of the initializers, each starting where the last one ended, except where `At`
 * sets a position. Rights and minerals go through the shared readers `ReadHoldingRights` and
 * `ReadMineralRecord`.
 */
#include "client/net/protocol/CampPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

Reply<CharCreateCampReply> ReadCharCreateCamp(PacketBytes packet)
{
    CReplyReader in(packet);
    // The stage has the fixed position 36; everything from the state to the material count follows
    // from there, so moving the stage would shift them all.
    return in.Finish(CharCreateCampReply{
        .builderId = in.U32(),
        .creatureId = in.U32(),
        .campId = in.U32(),
        .guildId = in.U32(),
        .hitPoints = in.U32(),
        .baseKind = in.U16(),
        .stage = in.At(36).U8(),
        .state = in.U8(),
        .upgradeStep = in.U8(),
        .iconType = in.U8(),
        .rights = ReadHoldingRights(in),
        .position = in.Point(),
        .materialCount = in.U8(),
    });
}

bool SendCharCampCmd(CRequestSink& link, const CharCampCmdRequest& request)
{
    // Without a character nothing is written. The caller therefore gets false both for this and
    // for a failed `Send`.
    if (request.characterId == 0)
        return false;
    // The zero byte stands where the reply, read by `ReadCharCampCmd`, carries the stage.
    return CRequestWriter(Command::CharCampCmd)
        .U32(request.characterId)
        .U32(request.campId)
        .Zeros(1)
        .U32(request.firstValue)
        .U32(request.secondValue)
        .Enum(request.command)
        .Send(link);
}

Reply<CharCampCmdReply> ReadCharCampCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCampCmdReply{
        .creatureId = in.U32(),
        .campId = in.U32(),
        .stage = in.U8(),
        .firstValue = in.U32(),
        .secondValue = in.U32(),
        .command = in.Value<CampCommand>(),
    });
}

bool SendCharCampRight(CRequestSink& link, CreatureId characterId, uint32_t campId, const HoldingRights& rights)
{
    return CRequestWriter(Command::CharCampRight).U32(characterId).U32(campId).Bytes(rights).Send(link);
}

Reply<CharCampRightReply> ReadCharCampRight(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharCampRightReply{.campId = in.At(16).U32(), .rights = ReadHoldingRights(in)});
}

bool SendCharTakeMaterial(CRequestSink& link, const CharTakeMaterialRequest& request)
{
    // Same layout as the reply below: character, camp, direction, count, item. A change to one
    // side does not carry over to the other.
    return CRequestWriter(Command::CharTakeMaterial)
        .U32(request.characterId)
        .U32(request.campId)
        .Enum(request.direction)
        .U8(request.count)
        .U16(request.item)
        .Send(link);
}

Reply<CharTakeMaterialReply> ReadCharTakeMaterial(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharTakeMaterialReply{
        .actorId = in.U32(),
        .campId = in.U32(),
        .direction = in.Value<StockDirection>(),
        .count = in.U8(),
        .item = in.U16(),
    });
}

Reply<CharCastleTaxInfoReply> ReadCharCastleTaxInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharCastleTaxInfoReply reply;
    reply.status = in.At(16).U32();
    // The count must be taken before the jump to the records. It is at position 22 and the records
    // start at 25, so the two bytes between are left unread; a count of 0 asks for no records.
    const size_t count = in.At(22).U8();
    reply.minerals = in.At(25).Records(count, ReadMineralRecord);
    return in.Finish(std::move(reply));
}
