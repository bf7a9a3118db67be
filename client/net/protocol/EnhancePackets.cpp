/*
 * Builds the requests that improve items and reads the changed item back from the replies. The
 * builders refuse an id of 0 and pass the other arguments on unchecked, so item positions are the
 * caller's concern. In the replies the item is a run of raw bytes whose size is sent in a single
 * byte ahead of it. That size must be read before the item, and in some layouts it does not stand
 * directly in front of it.
 */
#include "client/net/protocol/EnhancePackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

// The last byte of a rune request. Both actions share one command and one layout, so this value
// alone tells the server what the second position means: a rune to set, or the item used for the
// removal.
enum class RuneAction : uint8_t
{
    Install = 2,
    Remove = 3,
};

} // namespace

// Names only the NPC; neither the item nor the materials are part of the request.
bool SendCharUpgradeItem(CRequestSink& link, CreatureId npcId)
{
    if (npcId == 0)
        return false;
    return CRequestWriter(Command::CharUpgradeItem).U32(npcId).Send(link);
}

Reply<CharUpgradeItemReply> ReadCharUpgradeItem(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharUpgradeItemReply{
        .characterId = in.U32(),
        .gold = in.U32(),
        .materialsLeft = in.U8(),
        .maxDurability = in.U8(),
        .item = in.ItemRecords(in.U8()),
    });
}

bool SendCharInstallGem(CRequestSink& link, CreatureId characterId, ItemPosWord equipment, ItemPosWord gem)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharInstallGem).U32(characterId).U16(equipment).U16(gem).Send(link);
}

Reply<CharInstallGemReply> ReadCharInstallGem(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharInstallGemReply{
        .characterId = in.U32(),
        .equipment = in.U16(),
        .gem = in.U16(),
        .item = in.ItemRecords(in.U8()),
    });
}

bool SendCharRuneSocketKind2(CRequestSink& link, CreatureId characterId, ItemPosWord equipment, ItemPosWord rune)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharRuneSocket)
        .U32(characterId)
        .U16(equipment)
        .U16(rune)
        .Enum(RuneAction::Install)
        .Send(link);
}

bool SendCharRuneSocketKind3(CRequestSink& link, CreatureId characterId, ItemPosWord equipment, ItemPosWord removalItem)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharRuneSocket)
        .U32(characterId)
        .U16(equipment)
        .U16(removalItem)
        .Enum(RuneAction::Remove)
        .Send(link);
}

Reply<CharRuneSocketReply> ReadCharRuneSocket(PacketBytes packet)
{
    CReplyReader in(packet);
    CharRuneSocketReply reply;
    reply.characterId = in.U32();
    reply.equipment = in.U16();
    reply.rune = in.U16();
    const size_t size = in.U8();
    // The size is the byte at 20 and the item starts at 22, so byte 21 is stepped over. Reading
    // straight on would shift the item by one byte.
    reply.item = in.At(22).ItemRecords(size);
    return in.Finish(std::move(reply));
}

// A material count of 0 is not refused here.
bool SendCharItemCompound(CRequestSink& link, CreatureId characterId, ItemPosWord material, ItemPosWord target,
                          uint8_t materialCount)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharItemCompound)
        .U32(characterId)
        .U16(material)
        .U16(target)
        .U8(materialCount)
        .Send(link);
}

Reply<CharItemCompoundReply> ReadCharItemCompound(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharItemCompoundReply{
        .characterId = in.U32(),
        .material = in.U16(),
        .target = in.U16(),
        .materialPrototypeId = in.U16(),
        .materialsLeft = in.U8(),
        .item = in.ItemRecords(in.U8()),
    });
}

bool SendCharItemOptionGraft(CRequestSink& link, CreatureId characterId, uint8_t attribute, ItemPosWord protectionItem)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharItemOptionGraft).U32(characterId).U8(attribute).U16(protectionItem).Send(link);
}

Reply<CharItemOptionGraftReply> ReadCharItemOptionGraft(PacketBytes packet)
{
    CReplyReader in(packet);
    CharItemOptionGraftReply reply;
    reply.gold = in.At(16).U32();
    // Kept in a local because the protection item's position stands between the size and the item:
    // the size is byte 20, the position 21 and 22, and the item starts at 23.
    const size_t size = in.U8();
    reply.protectionItem = in.U16();
    reply.item = in.ItemRecords(size);
    return in.Finish(std::move(reply));
}

bool SendCharEnhanceClose(CRequestSink& link, CreatureId characterId)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharEnhanceClose).U32(characterId).Send(link);
}

Reply<EmptyReply> ReadCharEnhanceClose(PacketBytes packet)
{
    // No field is read from the body; the result is whatever Finish makes of the reader.
    CReplyReader in(packet, 16);
    return in.Finish(EmptyReply{});
}
