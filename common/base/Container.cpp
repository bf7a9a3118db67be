/*
 * Reads and writes containers: a header's length, the header, the size of the contents, then the
 * compressed body. Packing scrambles before it compresses, so unpacking decompresses first.
 */
#include "common/base/Container.h"

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "common/base/Compression.h"
#include "common/base/File.h"

namespace
{
/// No LZO1X byte stands for more than this many.
constexpr size_t kMaxExpansion = 256;
} // namespace

std::optional<Bytes> UnpackContainer(ByteView file, KeyRow row)
{
    CByteReader in(file);
    // The header is passed over unread. A length beyond the end fails the reader, which the Ok()
    // below catches.
    in.Skip(in.U32());
    const size_t size = in.U32();
    const ByteView body = in.Rest();
    // Refuses an implausible size before it is allocated: a body of 10 bytes admits at most 2815.
    if (!in.Ok() || size > kMaxContainerContents || size / kMaxExpansion > body.size())
        return std::nullopt;

    Bytes contents(size);
    // An empty result also compares unequal, so this catches damaged data as well as a wrong
    // length.
    if (DecompressPacket(body, contents) != size)
        return std::nullopt;
    CPacketScrambler::UnscrambleHeader(contents, row);
    return contents;
}

std::optional<Bytes> LoadContainer(std::string_view path, KeyRow row)
{
    const std::optional<Bytes> file = ReadWholeFile(path);
    return file ? UnpackContainer(*file, row) : std::nullopt;
}

Bytes PackContainer(ByteView contents, KeyRow row, ByteView header)
{
    // Scrambling works in place, so a copy spares the caller's bytes.
    Bytes scrambled = ToBytes(contents);
    CPacketScrambler::ScrambleHeader(scrambled, row);

    CByteWriter out;
    out.U32(static_cast<uint32_t>(header.size())).Bytes(header);
    out.U32(static_cast<uint32_t>(contents.size())).Bytes(CompressPacket(scrambled));
    return out.Take();
}
