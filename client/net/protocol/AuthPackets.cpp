/*
 * Lays out the requests and replies of the authentication link. Each Send function chains its
 * fields in wire order through a CRequestWriter and returns the result of the final Send; each
 * Read function fills its reply from a CReplyReader and passes it through Finish. The replies are
 * built in braces, whose initialisers run from left to right, so the order of the fields there is
 * the order of the reads and moving one changes which bytes it gets.
 */
#include "client/net/protocol/AuthPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

SlotGuildRecord ReadSlotGuildRecord(CReplyReader& in)
{
    return {.nation = in.U8(), .name = in.Name()};
}

constexpr size_t kDeleteConfirmationSize = 5;

void WriteCharCreationRecord(CRequestWriter& out, const CharCreationRecord& record)
{
    out.Name(record.name).U8(record.sex).U8(record.hair).U8(record.face).U8(record.race).U16(record.classId);
    // All kSlotEquipmentCount entries are written with no count ahead of them, and the attributes
    // follow directly.
    for (const uint16_t prototypeId : record.equipment)
        out.U16(prototypeId);
    WriteBaseAttributes(out, record.attributes);
}

// Puts a slot number through the reader's range check: kCharacterSlotCount itself is already too
// high. The number is returned either way, and the callers then call Finish on the same reader.
uint32_t ReadSlotNumber(CReplyReader& in)
{
    const uint32_t slot = in.U32();
    in.Require(slot < kCharacterSlotCount);
    return slot;
}

} // namespace

bool SendAuthAccount(CRequestSink& link, const AuthAccountRequest& request)
{
    return CRequestWriter(Command::AuthAccount)
        .Text(request.accountName, kAccountNameSize)
        .Text(request.passwordField, kPasswordFieldSize)
        .U32(request.volumeSerial)
        .U32(request.clientVersion)
        .Zeros(4)
        .U16(request.loginFlags)
        .Send(link);
}

Reply<AuthAccountReply> ReadAuthAccount(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(AuthAccountReply{.accountId = in.U32(), .serverGroup = in.U8(), .groupFlags = in.U8()});
}

bool SendUserLogin(CRequestSink& link, uint32_t accountId, uint8_t reentry)
{
    return CRequestWriter(Command::UserLogin).U32(accountId).Zeros(4).U8(reentry).Send(link);
}

Reply<UserLoginReply> ReadUserLogin(PacketBytes packet)
{
    CReplyReader in(packet);
    // The slot records are read from At(20), not straight after userId, and the later fields
    // follow on from there. For returnedFromWorld only the value 1 counts as true; a 2 reads as
    // false.
    return in.Finish(UserLoginReply{
        .userId = in.U32(),
        .slots = in.At(20).Records<kCharacterSlotCount>(ReadCharacterSlotRecord),
        .slotGuilds = in.Records<kCharacterSlotCount>(ReadSlotGuildRecord),
        .accountFlags = in.U32(),
        .nation = in.U8(),
        .timeBase = in.U32(),
        .timeLimit = in.U32(),
        .userLevel = in.U16(),
        .billingKind = in.Value<BillingKind>(),
        .billingDetail = in.U8(),
        .returnedFromWorld = in.U8() == 1,
    });
}

bool SendCharSelect(CRequestSink& link, uint32_t accountId, CreatureId characterId)
{
    return CRequestWriter(Command::CharSelect).U32(accountId).U32(characterId).Send(link);
}

Reply<CharSelectReply> ReadCharSelect(PacketBytes packet)
{
    CReplyReader in(packet);
    // Takes a fixed kChannelCount values; the packet gives no count of its own here.
    return in.Finish(CharSelectReply{.zone = in.U8(), .channels = in.Array<uint16_t, kChannelCount>()});
}

bool SendCharCreate(CRequestSink& link, uint32_t accountId, uint32_t slot, const CharCreationRecord& record)
{
    // Record hands this writer to WriteCharCreationRecord, so the character's fields follow the
    // slot in the same packet.
    return CRequestWriter(Command::CharCreate)
        .U32(accountId)
        .U32(slot)
        .Record(WriteCharCreationRecord, record)
        .Send(link);
}

Reply<CharCreateReply> ReadCharCreate(PacketBytes packet)
{
    CReplyReader in(packet);
    // ReadSlotNumber must run first: it moves the reader to 16, and the character record is read
    // from where the slot number ends.
    return in.Finish(CharCreateReply{.slot = ReadSlotNumber(in.At(16)), .character = ReadCharacterSlotRecord(in)});
}

bool SendCharDelete(CRequestSink& link, uint32_t accountId, CreatureId characterId, uint32_t slot,
                    std::string_view confirmation)
{
    return CRequestWriter(Command::CharDelete)
        .U32(accountId)
        .U32(characterId)
        .U32(slot)
        .Characters(confirmation, kDeleteConfirmationSize)
        .Send(link);
}

Reply<CharDeleteReply> ReadCharDelete(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharDeleteReply{.accountId = in.U32(), .slot = ReadSlotNumber(in)});
}

bool SendSelectAccountNation(CRequestSink& link, uint32_t accountId, uint8_t kind, uint8_t nation)
{
    return CRequestWriter(Command::SelectAccountNation).U32(accountId).U8(kind).U8(nation).Send(link);
}

Reply<SelectAccountNationReply> ReadSelectAccountNation(PacketBytes packet)
{
    CReplyReader in(packet);
    // The nation is read from At(17), not from the byte after the account id.
    return in.Finish(SelectAccountNationReply{.accountId = in.U32(), .nation = in.At(17).U8()});
}

Reply<AuthCharSlotUpdateReply> ReadAuthCharSlotUpdate(PacketBytes packet)
{
    CReplyReader in(packet);
    // Two whole arrays follow each other, not pairs: all guild ids, then all fame values. The same
    // index in both means the same slot.
    return in.Finish(AuthCharSlotUpdateReply{
        .accountId = in.U32(),
        .guildIds = in.Array<uint32_t, kCharacterSlotCount>(),
        .fame = in.Array<uint32_t, kCharacterSlotCount>(),
    });
}
