/*
 * Handles experience, levels, regeneration, class changes and the spending or resetting of
 * attribute points. Replies that carry a stat record begin with it, so a character id, if there is
 * one, comes only after the stats. The requests to retrain send a whole stat record, while the one
 * to raise an attribute names just the attribute and gets the resulting record back in its reply.
 */
#include "client/net/protocol/StatusPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

namespace
{

// Has the signature that `CRequestWriter::Record` expects, so both retrain requests can put the
// record into their chain. The unspent points must go first, ahead of the attributes.
void WriteStatRecord(CRequestWriter& out, const StatRecord& stats)
{
    out.U16(stats.unspentPoints);
    WriteBaseAttributes(out, stats.attributes);
}

} // namespace

Reply<CharAwardExpReply> ReadCharAwardExp(PacketBytes packet)
{
    CReplyReader in(packet);
    // The experience is 32 bits wide here, whereas the respawn reply carries 64 bits; the two
    // cannot share a reader.
    return in.Finish(CharAwardExpReply{.characterId = in.U32(), .experience = in.U32()});
}

Reply<CharLevelUpReply> ReadCharLevelUp(PacketBytes packet)
{
    CReplyReader in(packet);
    // The stats are read before the id and the level. Moving the members of the struct would mean
    // moving these reads, and with them the wire order.
    return in.Finish(CharLevelUpReply{.stats = ReadStatRecord(in), .characterId = in.U32(), .level = in.U8()});
}

Reply<CharHPRegenReply> ReadCharHPRegen(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharHPRegenReply{.characterId = in.U32(), .hitPoints = in.U16(), .mana = in.U16()});
}

bool SendCharClassUpgrade(CRequestSink& link, CreatureId characterId, uint8_t classId)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharClassUpgrade).U32(characterId).U8(classId).Send(link);
}

Reply<CharClassUpgradeReply> ReadCharClassUpgrade(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharClassUpgradeReply{
        .stats = ReadStatRecord(in),
        .characterId = in.U32(),
        .fame = in.U32(),
        .level = in.U8(),
        .classId = in.U8(),
    });
}

bool SendCharIncreasePoint(CRequestSink& link, CreatureId characterId, RaisedAttribute attribute)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharIncreasePoint).U32(characterId).Enum(attribute).Send(link);
}

Reply<CharIncreasePointReply> ReadCharIncreasePoint(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharIncreasePointReply{.stats = ReadStatRecord(in), .characterId = in.U32()});
}

bool SendCharStatusRetrain(CRequestSink& link, const StatRecord& stats)
{
    // No character id is sent or checked, so there is no early refusal: the result is that of
    // `Send` alone.
    return CRequestWriter(Command::CharStatusRetrain).Record(WriteStatRecord, stats).Send(link);
}

Reply<CharStatusRetrainReply> ReadCharStatusRetrain(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharStatusRetrainReply{.stats = ReadStatRecord(in), .skills = ReadLearnedSkillBlock(in)});
}

bool SendCharStatusRetrainItem(CRequestSink& link, const StatRecord& stats, ItemPosWord paymentItem)
{
    // The same record as in the plain retrain, followed by the position of the item that pays.
    return CRequestWriter(Command::CharStatusRetrainItem).Record(WriteStatRecord, stats).U16(paymentItem).Send(link);
}

Reply<CharStatusRetrainItemReply> ReadCharStatusRetrainItem(PacketBytes packet)
{
    CReplyReader in(packet);
    // Starts like the plain retrain reply; the payment item and the gold follow the skill block,
    // so they are found only if that block has been consumed in full.
    return in.Finish(CharStatusRetrainItemReply{
        .stats = ReadStatRecord(in),
        .skills = ReadLearnedSkillBlock(in),
        .paymentItem = in.U16(),
        .gold = in.U32(),
    });
}
