/*
 * Sends the login and logout of a character and reads the login reply, which carries the
 * character's whole starting state. That reply has fixed fields, a table of ten section sizes,
 * three more fields and then the sections themselves. The sections have no markers, so each is
 * found only by adding up the sizes before it, and they must be consumed in table order.
 */
#include "client/net/protocol/EntryPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

QuickSlotRecord ReadQuickSlotRecord(CReplyReader& in)
{
    return {
        .kind = in.Value<QuickSlotKind>(),
        .grade = in.U8(),
        .level = in.U8(),
        .id = in.U16(),
    };
}

// The order is that of the size table and of the sections in the packet. It is unscoped so that
// its values can index the table, and SectionCount gives the table's length, 10. An entry added or
// moved here shifts every later section.
enum Section
{
    CharacterSection,
    PositionSection,
    SkillSection,
    QuickSlotSection,
    UnusedSection,
    EquipmentSection,
    InventorySection,
    PlacedItemSection,
    ExchangeSection,
    PendingItemSection,
    SectionCount,
};

/// Reads a record from the front of a section and moves to the section's end, which refuses a section too small for it.
template <typename Read>
auto ReadSection(CReplyReader& in, size_t size, Read read) -> std::optional<decltype(read(in))>
{
    // An absent section gives no value, which a caller can tell from a record full of zeros.
    if (size == 0)
        return std::nullopt;
    // Taken before the read. With a section of 40 bytes at 100 and a record of 24, reading stops
    // at 124 and At moves on to 140; with a size of 20 the end is 120 and the section is refused.
    const size_t end = in.Position() + size;
    auto record = read(in);
    // A section announced smaller than its record would lend the record the bytes of the sections after it.
    in.Require(in.Position() <= end);
    in.At(end);
    return record;
}

// Consumes 24 bytes, 12 of them unread, so a position section must have at least that size.
CVector3 ReadEntryPosition(CReplyReader& in)
{
    const CVector3 position = in.Point();
    in.Past(12);
    return position;
}

// Wrapped in a function because ReadSection passes nothing but the reader; the number of records
// is fixed and not sent.
auto ReadQuickSlots(CReplyReader& in)
{
    return in.Records<kQuickSlotRecordCount>(ReadQuickSlotRecord);
}

void ReadSections(CReplyReader& in, const std::array<uint16_t, SectionCount>& sizes, CharLoginReply& reply)
{
    reply.character = ReadSection(in, sizes[CharacterSection], ReadCharacterRecord);
    reply.position = ReadSection(in, sizes[PositionSection], ReadEntryPosition);
    reply.skills = ReadSection(in, sizes[SkillSection], ReadLearnedSkillBlock);
    // Without this section the reply keeps its default quick slots.
    if (const auto quickSlots = ReadSection(in, sizes[QuickSlotSection], ReadQuickSlots))
        reply.quickSlots = *quickSlots;
    // Its bytes must still be passed, or the equipment would be read from the wrong place.
    in.Past(sizes[UnusedSection]);
    reply.equipment = in.ItemRecords(sizes[EquipmentSection]);
    reply.inventory = in.ItemRecords(sizes[InventorySection]);
    reply.placedItems = in.ItemRecords(sizes[PlacedItemSection]);
    reply.exchangeItems = in.ItemRecords(sizes[ExchangeSection]);
    reply.pendingItems = in.ItemRecords(sizes[PendingItemSection]);
}

} // namespace

// A user id of 0 is accepted; the other two must be set.
bool SendCharLogin(CRequestSink& link, uint32_t accountId, CreatureId characterId, uint32_t userId)
{
    if (accountId == 0 || characterId == 0)
        return false;
    return CRequestWriter(Command::CharLogin).U32(accountId).U32(characterId).U32(userId).Send(link);
}

bool SendCharLogout(CRequestSink& link, CreatureId characterId)
{
    if (characterId == 0)
        return false;
    return CRequestWriter(Command::CharLogout).U32(characterId).Send(link);
}

Reply<CharLoginReply> ReadCharLogin(PacketBytes packet)
{
    CReplyReader in(packet);
    CharLoginReply reply;
    // The fixed part runs from byte 48 to 95: the size table takes 64 to 83, and the sections
    // start at 96.
    reply.loginValue = in.At(48).U32();
    reply.serverTime = in.U32();
    reply.peaceMode = in.Bool8();
    reply.showsLoginNotice = in.Bool8();
    reply.renameState = in.U8();
    reply.entryFlags = in.Array<uint8_t, 5>();
    const auto sectionSizes = in.Array<uint16_t, SectionCount>();
    reply.minutesPlayed = in.U32();
    reply.premiumMinutes = in.U32();
    reply.premiumActive = in.Bool32();
    // Comes last because three fields stand between the size table and the first section.
    ReadSections(in, sectionSizes, reply);
    return in.Finish(std::move(reply));
}
