/*
 * Finds the format and the samples of a RIFF WAVE file held in memory, without copying the
 * samples. ParseWave checks the header, has FindChunk walk the chunk list from the start for each
 * of the two chunks, and lets ReadFormat decode the first.
 */
#include "common/platform/format/Wave.h"

#include "common/base/ByteReader.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr size_t kTagSize = 4;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFormHeaderSize = kChunkHeaderSize + kTagSize;

/// `formEnd` only bounds where a chunk may start, since some tools write a form size that is a few bytes short.
std::optional<ByteView> FindChunk(ByteView file, uint64_t formEnd, std::string_view tag)
{
    const uint64_t end = std::min<uint64_t>(formEnd, file.size());
    for (uint64_t offset = kFormHeaderSize; offset < end;)
    {
        CByteReader in(file.subspan(static_cast<size_t>(offset)));
        const bool isWanted = in.FixedText(kTagSize) == tag;
        const uint32_t size = in.U32();
        const auto body = in.Bytes(size);
        // A chunk that cannot be read whole ends the search, even if it is the wanted one.
        if (!in.Ok())
            break;
        if (isWanted)
            return body;
        // Chunks start at even offsets, so a body of 5 bytes moves on by 8 + 5 + 1 = 14. The sum
        // is 64 bits wide because a size near the 32-bit limit would otherwise wrap.
        offset += uint64_t{kChunkHeaderSize} + size + size % 2;
    }
    return std::nullopt;
}

bool ReadFormat(CByteReader in, WaveLayout& layout)
{
    layout.formatTag = in.U16();
    layout.format.channels = in.U16();
    layout.format.sampleRate = in.U32();
    in.Skip(sizeof(uint32_t) + sizeof(uint16_t)); // Byte rate and frame size, which follow from the rest.
    layout.format.bitsPerSample = in.U16();
    // A PCM chunk may end after the 16 bytes read so far, so the length of the extra bytes is read
    // only for other tags.
    if (layout.formatTag != WaveLayout::kPcmTag)
    {
        const auto extra = in.Bytes(in.U16());
        layout.extraFormatBytes.assign(extra.begin(), extra.end());
    }
    return in.Ok();
}
} // namespace

std::optional<WaveLayout> ParseWave(ByteView file)
{
    CByteReader in(file);
    const bool isRiff = in.FixedText(kTagSize) == "RIFF";
    // The stored size leaves out the 8 bytes of tag and size before it: a value of 36 puts the end
    // at 44.
    const uint64_t formEnd = uint64_t{kChunkHeaderSize} + in.U32();
    if (!isRiff || in.FixedText(kTagSize) != "WAVE")
        return std::nullopt;

    const auto format = FindChunk(file, formEnd, "fmt ");
    const auto data = FindChunk(file, formEnd, "data");
    WaveLayout layout;
    if (!format || !data || !ReadFormat(CByteReader(*format), layout))
        return std::nullopt;

    layout.dataOffset = static_cast<size_t>(data->data() - file.data());
    layout.dataSize = static_cast<uint32_t>(data->size());
    return layout;
}
