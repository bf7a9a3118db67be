/*
 * Reads the replies about learned skills, status effects and summons, and sends the requests to
 * erase a skill or command a summon. The replies that name a skill entry share one range check,
 * which runs while the reply struct is being filled. Its place in the initialiser therefore
 * matters: it consumes the index byte between the skill id and whatever follows. `Finish` receives
 * the struct only after all its fields have been read.
 */
#include "client/net/protocol/SkillPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

uint8_t ReadEntryIndex(CReplyReader& in)
{
    const uint8_t index = in.U8();
    // An index outside the skill table is tolerated only when the reply carries an error, as it
    // then names no entry to change. With an error word of 0, an index equal to
    // `kLearnedSkillCount` already fails.
    in.Require(index < kLearnedSkillCount || in.ErrorWord() != 0);
    return index;
}

} // namespace

Reply<CharSkillLockReply> ReadCharSkillLock(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(
        CharSkillLockReply{.characterId = in.U32(), .skillId = in.U16(), .entryIndex = ReadEntryIndex(in)});
}

Reply<CharSkillUnLockReply> ReadCharSkillUnLock(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharSkillUnLockReply{
        .characterId = in.U32(),
        .skillId = in.U16(),
        .entryIndex = ReadEntryIndex(in),
        .level = in.U8(),
        .consumedItem = in.U16(),
    });
}

bool SendCharSkillErase(CRequestSink& link, CreatureId characterId, uint16_t skillId, uint8_t entryIndex,
                        ItemPosWord eraseItem)
{
    if (characterId == 0)
        return false;
    // The single zero puts the item word at an even place in the body: 4 + 2 + 1 + 1 = 8. The
    // entry index is sent as given, without a range check.
    return CRequestWriter(Command::CharSkillErase)
        .U32(characterId)
        .U16(skillId)
        .U8(entryIndex)
        .Zeros(1)
        .U16(eraseItem)
        .Send(link);
}

Reply<CharSkillEraseReply> ReadCharSkillErase(PacketBytes packet)
{
    CReplyReader in(packet);
    // The consumed item does not directly follow the index, hence the jump to offset 20.
    return in.Finish(CharSkillEraseReply{
        .characterId = in.U32(),
        .skillId = in.U16(),
        .entryIndex = ReadEntryIndex(in),
        .consumedItem = in.At(20).U16(),
    });
}

Reply<CharSkillListReply> ReadCharSkillList(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharSkillListReply{.skills = ReadLearnedSkillBlock(in)});
}

Reply<CharEnchantInfoReply> ReadCharEnchantInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharEnchantInfoReply{
        .creatureId = in.U32(),
        .level = in.U16(),
        .kind = in.U8(),
        .seconds = in.U32(),
        .started = in.Bool8(),
    });
}

Reply<CharSummonReply> ReadCharSummon(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharSummonReply{.summonerId = in.U32(), .summonId = in.U32(), .position = in.PackedPoint()});
}

bool SendCharSkillEffectInfo(CRequestSink& link, CreatureId characterId, SummonCommand command, CreatureId targetId)
{
    if (characterId == 0)
        return false;
    // The target goes out before the command, the reverse of the parameter order. It is written
    // for every command, not just for an attack.
    return CRequestWriter(Command::CharSkillEffectInfo).U32(characterId).U32(targetId).Enum(command).Send(link);
}

Reply<CharSkillEffectInfoReply> ReadCharSkillEffectInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharSkillEffectInfoReply{
        .characterId = in.U32(),
        .creatureId = in.U32(),
        .command = in.Value<SummonCommand>(),
    });
}
