#include "benchmarks/support/Target.h"
#include "common/base/ByteWriter.h"
#include "common/net/framing/PacketFramer.h"
#include "common/net/framing/PacketHeader.h"
#include "tests/support/heap/HeapCounter.h"
#include "tools/standin/wire/Packet.h"

#include <algorithm>
#include <cstring>
#include <lzo/lzo1x.h>
#include <random>

namespace
{
/// One busy frame's worth of packets: mostly moves, some blows and chat lines, a few compressed lists.
constexpr struct
{
    int count;
    size_t bodySize;
    bool compress;
} kFrameMix[] = {{30, 10, false}, {8, 47, false}, {6, 108, false}, {4, 600, true}, {1, 2400, true}, {1, 8000, true}};

/// Enough different frames that the processor cannot learn the decompressor's branches by heart.
constexpr int kFrameCount = 64;

struct Frame
{
    Bytes wire;
    /// The same packets without the scrambling of their bodies, each with whether it is compressed.
    std::vector<std::pair<Bytes, bool>> unscrambled;
};

/// Like a list of item records: a serial number, a few small fields and padding.
Bytes Records(size_t size, std::mt19937& random)
{
    CByteWriter out;
    while (out.Size() < size)
        out.U64(random()).U16(random() % 40).U16(random() % 500).U8(20).U8(random() % 4).Zeros(6);
    return ToBytes(ByteView(out.Data()).first(size));
}

Frame MakeFrame(std::mt19937& random)
{
    std::vector<std::pair<standin::Packet, bool>> packets;
    for (const auto& kind : kFrameMix)
    {
        for (int index = 0; index < kind.count; ++index)
            packets.push_back({{Command::CharChat, Records(kind.bodySize, random)}, kind.compress});
    }
    std::ranges::shuffle(packets, random);

    Frame frame;
    CByteWriter wire;
    for (const auto& [packet, compress] : packets)
    {
        wire.Bytes(standin::Encode(packet, {.compress = compress}));
        frame.unscrambled.emplace_back(standin::Encode(packet, {.scramble = false, .compress = compress}), compress);
    }
    frame.wire = wire.Take();
    return frame;
}

std::vector<Frame> MakeFrames()
{
    std::mt19937 random(1);
    std::vector<Frame> frames(kFrameCount);
    std::ranges::generate(frames, [&] { return MakeFrame(random); });
    return frames;
}

void CutStream(benchmark::State& state)
{
    const std::vector<Frame> frames = MakeFrames();
    CNetworkMsgBlock stream(0xFFFF);
    const auto cutAll = [&] {
        for (const Frame& frame : frames)
        {
            CMsgBlockQueue packets;
            stream.Append(frame.wire);
            if (CutPackets(stream, 1, packets) || packets.Count() != frame.unscrambled.size())
                state.SkipWithError("the stream was not cut into its packets");
            stream.Compact();
        }
    };

    for (auto _ : state)
        cutAll();

    // The pool is warm once each of its blocks has served for a compressed packet.
    for (int round = 0; round < 10; ++round)
        cutAll();
    state.counters["allocations"] = static_cast<double>(test::HeapUseOf(cutAll).allocations);
}

void CopyAndDecompress(benchmark::State& state)
{
    const std::vector<Frame> frames = MakeFrames();
    Bytes copy(kMaxPacketSize);
    Bytes expanded(kMaxPacketSize);
    // memcpy: std::ranges::copy moves bytes from a span of const bytes one at a time, which no copy need do.
    for (auto _ : state)
    {
        for (const Frame& frame : frames)
        {
            for (const auto& [packet, compressed] : frame.unscrambled)
            {
                std::memcpy(copy.data(), packet.data(), packet.size());
                lzo_uint size = expanded.size();
                if (compressed)
                    lzo1x_decompress_safe(&copy[kPacketHeaderSize], packet.size() - kPacketHeaderSize, expanded.data(),
                                          &size, nullptr);
                benchmark::ClobberMemory();
            }
        }
    }
}

BENCHMARK(CutStream);
BENCHMARK(CopyAndDecompress);
const bench::Target kSpeed("Cutting a mixed stream against a copy plus bare LZO",
                           bench::Ratio("CutStream", "CopyAndDecompress"), 2);
const bench::Target kHeap("Heap allocations for 3,200 packets, 50 at a time, once warm",
                          bench::Counter("CutStream", "allocations"), 0);
} // namespace
