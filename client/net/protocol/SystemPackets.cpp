/*
 * Writes and reads the packets for server-kept options, renaming, play-time notices and event
 * rewards. A request chains its fields onto a CRequestWriter and ends with Send; a reply is pulled
 * field by field from a CReplyReader and closed with Finish. Braced initialisers run left to
 * right, so the order of the designators is the order on the wire, and moving a struct member
 * moves its read too.
 */
#include "client/net/protocol/SystemPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

// Goes out ahead of the value, since weapon set and riding share the CharStatusFlag command.
enum class StatusFlagKind : uint8_t
{
    WeaponSet = 0,
    Riding = 1,
};

// Wider than the 16 bytes of kCharacterNameSize. The rename state and item follow directly, so a
// shorter read would take them from inside the name.
constexpr size_t kNewNameSize = 24;

// Writes 33 bindings of 4 bytes and a 4-byte switch, 136 bytes in all. The bool widens to 0 or 1.
void WriteJoystickRecord(CRequestWriter& out, const JoystickRecord& record)
{
    for (const uint32_t binding : record.bindings)
        out.U32(binding);
    out.U32(record.enabled);
}

/// The server gives the switch back as 16 bits, followed by a mode byte that the window keeps for itself.
JoystickRecord ReadJoystickRecord(CReplyReader& in)
{
    JoystickRecord record{.bindings = in.Array<uint32_t, kJoystickBindingCount>(), .enabled = in.U16() != 0};
    // Passes the mode byte and one more, which brings the record to the same 136 bytes as the
    // written one: 132 + 2 + 2.
    in.Skip(2);
    return record;
}

} // namespace

bool SendCharStatusFlag(CRequestSink& link, uint8_t weaponSet)
{
    return CRequestWriter(Command::CharStatusFlag).Enum(StatusFlagKind::WeaponSet).U8(weaponSet).Send(link);
}

bool SendCharStatusFlagAlt(CRequestSink& link, bool riding)
{
    return CRequestWriter(Command::CharStatusFlag).Enum(StatusFlagKind::Riding).U8(riding).Send(link);
}

bool SendCharControlOption(CRequestSink& link, CreatureId characterId, uint16_t options)
{
    // Without a character nothing is sent, and the caller sees false.
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharControlOption).U32(characterId).U16(options).Send(link);
}

Reply<CharControlOptionReply> ReadCharControlOption(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharControlOptionReply{.characterId = in.U32(), .options = in.U16()});
}

// The zero byte sits where the reply carries minutesLeft, so request and reply share one layout.
// An id of 0 sends nothing and returns false.
bool SendCharPeaceMode(CRequestSink& link, CreatureId characterId, bool peaceMode)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharPeaceMode).U32(characterId).Zeros(1).U8(peaceMode).Send(link);
}

Reply<CharPeaceModeReply> ReadCharPeaceMode(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharPeaceModeReply{.characterId = in.U32(), .minutesLeft = in.U8(), .peaceMode = in.Bool8()});
}

bool SendCharChangeName(CRequestSink& link, uint32_t accountId, CreatureId characterId, std::string_view name,
                        ItemPosWord renameItem)
{
    return CRequestWriter(Command::CharChangeName)
        .Name(name)
        .U32(accountId)
        .U32(characterId)
        .Zeros(1)
        .U16(renameItem)
        .Send(link);
}

Reply<CharChangeNameReply> ReadCharChangeName(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharChangeNameReply{
        .name = in.FixedText(kNewNameSize),
        .renameState = in.U8(),
        .renameItem = in.U16(),
    });
}

bool SendCharKeyInfo(CRequestSink& link, CreatureId characterId, const JoystickRecord& joystick)
{
    return CRequestWriter(Command::CharKeyInfo).U32(characterId).Record(WriteJoystickRecord, joystick).Send(link);
}

Reply<CharKeyInfoReply> ReadCharKeyInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    // The id must be read before the joystick record, because both advance the same reader.
    return in.Finish(CharKeyInfoReply{.characterId = in.U32(), .joystick = ReadJoystickRecord(in)});
}

Reply<CharStateFlagReply> ReadCharStateFlag(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharStateFlagReply{.value = in.U8()});
}

// Reads the id from bytes 16-19, then jumps over 20-23 to the minutes at 24 and the kind at 25.
Reply<CharBillingTimeoutInfoReply> ReadCharBillingTimeoutInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharBillingTimeoutInfoReply{
        .characterId = in.At(16).U32(),
        .minutesLeft = in.At(24).U8(),
        .billingKind = in.U8(),
    });
}

Reply<EmptyReply> ReadCharResultNotice(PacketBytes packet)
{
    CReplyReader in(packet, 22);
    return in.Finish(EmptyReply{});
}

// Four 32-bit values lie end to end from byte 16, so amount occupies bytes 28-31.
Reply<CharEventRewardReply> ReadCharEventReward(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharEventRewardReply{
        .characterId = in.At(16).U32(),
        .group = in.U32(),
        .kind = in.U32(),
        .amount = in.U32(),
    });
}
