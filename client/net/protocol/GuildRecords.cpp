/*
 * Decodes the guild records that several packets share and computes the checksum of a guild head.
 * The larger records are built from the smaller readers, all moving one CReplyReader forward, so
 * each must consume exactly its record's size or everything behind it shifts.
 */
#include "client/net/protocol/GuildRecords.h"

#include "client/net/protocol/ReplyReader.h"
#include "common/base/ByteWriter.h"
#include "common/base/digest/Crc32.h"

GuildHead ReadGuildHead(CReplyReader& in)
{
    return {
        .id = in.U32(),
        .pagePosition = in.U8(),
        .nation = in.U8(),
        .ranking = in.U16(),
        .fame = in.U32(),
        .level = in.U8(),
        .memberCount = in.U8(),
        .name = {in.Array<char, kGuildNameSize>()},
        .masterName = {in.Array<char, kCharacterNameSize>()},
    };
}

uint32_t GuildHead::Checksum() const
{
    // Writes the 41 bytes again in the order of ReadGuildHead. The names go in as raw bytes with
    // whatever follows their end, since trimmed text could give another sum.
    CByteWriter out;
    out.U32(id).U8(pagePosition).U8(nation).U16(ranking).U32(fame).U8(level).U8(memberCount);
    out.Values(name.bytes).Values(masterName.bytes);
    return Crc32Buffer(out.Data());
}

GuildMarkImage ReadGuildMarkImage(CReplyReader& in)
{
    return {.present = in.Bool8(), .pixels = in.Array<uint16_t, kGuildMarkPixelCount>()};
}

GuildRelations ReadGuildRelations(CReplyReader& in)
{
    return {.ours = in.U8(), .theirs = in.U8()};
}

FullGuildRecord ReadFullGuildRecord(CReplyReader& in)
{
    // 41 + 433 + 2 = 476 bytes.
    return {
        .head = ReadGuildHead(in),
        .mark = ReadGuildMarkImage(in),
        .relations = ReadGuildRelations(in),
    };
}

GuildMemberRecord ReadGuildMemberRecord(CReplyReader& in)
{
    // Past steps over 3 bytes before `zone` and 1 before `rank`; these four count toward the
    // record's 38, so the next member is found only if they are skipped.
    return {
        .id = in.U32(),
        .name = in.Name(),
        .state = in.U8(),
        .figures = in.Array<uint32_t, 2>(),
        .zone = in.Past(3).U8(),
        .rank = in.Past(1).U8(),
        .level = in.U8(),
        .classId = in.U8(),
        .warFlag = in.U8(),
    };
}
