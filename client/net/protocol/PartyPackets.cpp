/*
 * Sends party commands and searches, and decodes the replies about parties and their members. Most
 * replies have fixed offsets or plain sequences, but the party info is stored by column and the
 * search result has two lists behind two counts. In both, the reader must pass over entries that
 * are not kept, or what follows would be read from the wrong place.
 */
#include "client/net/protocol/PartyPackets.h"

#include "client/net/protocol/ReplyReader.h"
#include "client/net/protocol/RequestWriter.h"

#include <utility>

namespace
{

PartySeekerRecord ReadPartySeekerRecord(CReplyReader& in)
{
    return {.name = in.Name(), .level = in.U8(), .classId = in.U8()};
}

OpenPartyRecord ReadOpenPartyRecord(CReplyReader& in)
{
    return {.name = in.Name(), .level = in.U8(), .memberCount = in.U8()};
}

} // namespace

bool SendCharPartyCmd(CRequestSink& link, CreatureId targetId, CreatureId characterId, uint32_t partyId,
                      PartyCommand command)
{
    // The party comes first on the wire though it is the third parameter. The command is widened
    // to 16 bits, while the replies read it back as the 8-bit enum. No id is checked here, since 0
    // is a valid target.
    return CRequestWriter(Command::CharPartyCmd)
        .U32(partyId)
        .U32(targetId)
        .U32(characterId)
        .U16(static_cast<uint16_t>(command))
        .Send(link);
}

Reply<CharPartyCmdReply> ReadCharPartyCmd(PacketBytes packet)
{
    CReplyReader in(packet);
    // The value ends at offset 76, so the jump to 80 passes over four bytes before the command.
    return in.Finish(CharPartyCmdReply{
        .subjectName = in.At(48).Name(),
        .subjectId = in.At(68).U32(),
        .value = in.U32(),
        .command = in.At(80).Value<PartyCommand>(),
    });
}

Reply<CharPartyInfoReply> ReadCharPartyInfo(PacketBytes packet)
{
    CReplyReader in(packet);
    CharPartyInfoReply reply{.partyId = in.U32(), .leaderId = in.U32()};
    const size_t count = in.U8();
    // A count of 11 marks the reader as failed, so Finish() drops whatever is read below.
    in.Require(count <= kMaxPartyMembers);

    // The record has a column of ten values for each field, however many members there are.
    reply.members.resize(kMaxPartyMembers);
    // Takes a pointer to a member of the record and one to a method of the reader, and fills that
    // field for all ten slots. The braces let the same line build a ZoneWord from its 32-bit
    // value.
    const auto readColumn = [&](auto field, auto read) {
        for (PartyMemberRecord& member : reply.members)
            member.*field = {(in.*read)()};
    };
    // The order of the columns is the wire order: ten names, then ten ids, and so on.
    readColumn(&PartyMemberRecord::name, &CReplyReader::Name);
    readColumn(&PartyMemberRecord::id, &CReplyReader::U32);
    readColumn(&PartyMemberRecord::place, &CReplyReader::U32);
    readColumn(&PartyMemberRecord::classId, &CReplyReader::U16);
    readColumn(&PartyMemberRecord::level, &CReplyReader::U8);
    readColumn(&PartyMemberRecord::value, &CReplyReader::U32);
    readColumn(&PartyMemberRecord::marked, &CReplyReader::Bool8);
    readColumn(&PartyMemberRecord::position, &CReplyReader::Point);
    // Unused slots had to be read to reach the next column and go only now: with a count of 3,
    // slots 3 to 9 are dropped.
    reply.members.resize(count);
    return in.Finish(std::move(reply));
}

Reply<CharPartyMemberStateReply> ReadCharPartyMemberState(PacketBytes packet)
{
    CReplyReader in(packet);
    return in.Finish(CharPartyMemberStateReply{
        .partyId = in.U32(),
        .characterId = in.U32(),
        .change = in.Value<PartyCommand>(),
    });
}

bool SendCharPartyFind(CRequestSink& link, CreatureId characterId)
{
    return CRequestWriter(Command::CharPartyFind).U32(characterId).Send(link);
}

Reply<CharPartyFindReply> ReadCharPartyFind(PacketBytes packet)
{
    CReplyReader in(packet);
    CharPartyFindReply reply;
    // Both counts stand before both lists, so they are read first.
    const size_t seekerCount = in.At(16).U8();
    const size_t partyCount = in.U8();
    // With 35 seekers, all 35 are read and 30 kept, which leaves the reader at the first party.
    reply.seekers = in.FirstRecords(seekerCount, kMaxPartyFindRecords, ReadPartySeekerRecord);
    reply.parties = in.FirstRecords(partyCount, kMaxPartyFindRecords, ReadOpenPartyRecord);
    return in.Finish(std::move(reply));
}
