#include "benchmarks/support/Target.h"
#include "common/base/ByteWriter.h"
#include "common/base/Container.h"
#include "common/base/Format.h"
#include "common/base/Random.h"

#include <lzo/lzo1x.h>

#include <cstring>

namespace
{
constexpr size_t kContainerHeaderSize = 8;
constexpr size_t kLargestPacket = 0x3FFF;

/// Like an item table: records of a few numbers and of names in mostly empty fields.
Bytes MakeTable()
{
    CRandom15 random;
    CByteWriter out;
    for (int item = 0; item < 4000; ++item)
    {
        out.U32(item);
        for (int field = 0; field < 22; ++field)
            out.U32(random.Below(300));
        out.FixedText(Format("Item %d of the %dth kind", item, random.Below(70)), 272);
        out.FixedText(Format("Icons%02d.dds", random.Below(40)), 256);
    }
    return out.Take();
}

void Unpack(benchmark::State& state)
{
    const Bytes file = PackContainer(MakeTable(), kItemTableRow);
    for (auto _ : state)
        benchmark::DoNotOptimize(UnpackContainer(file, kItemTableRow));
}

/// The least that any reader must do: get memory for the contents, and decompress into it.
void BareDecompression(benchmark::State& state)
{
    const Bytes table = MakeTable();
    const Bytes file = PackContainer(table, kItemTableRow);
    const ByteView body = ByteView(file).subspan(kContainerHeaderSize);
    for (auto _ : state)
    {
        lzo_uint size = table.size();
        const auto contents = std::make_unique_for_overwrite<uint8_t[]>(size);
        benchmark::DoNotOptimize(lzo1x_decompress_safe(body.data(), body.size(), contents.get(), &size, nullptr));
    }
}

template <class Work>
void OverOnePacket(benchmark::State& state, Work work)
{
    Bytes packet(kLargestPacket, 7);
    for (auto _ : state)
    {
        work(packet);
        benchmark::DoNotOptimize(packet.data());
        benchmark::ClobberMemory();
    }
}

void BodyCipher(benchmark::State& state)
{
    OverOnePacket(state, [](Bytes& packet) { ScrambleBody(packet, 0x020304); });
}

void HeaderCipher(benchmark::State& state)
{
    OverOnePacket(state, [](Bytes& packet) { CPacketScrambler::ScrambleHeader(packet, kItemTableRow); });
}

void Copy(benchmark::State& state)
{
    const Bytes source(kLargestPacket, 9);
    OverOnePacket(state, [&](Bytes& packet) { std::memcpy(packet.data(), source.data(), packet.size()); });
}

BENCHMARK(Unpack);
BENCHMARK(BareDecompression);
BENCHMARK(BodyCipher);
BENCHMARK(HeaderCipher);
BENCHMARK(Copy);

const bench::Target kUnpack("Unpacking a container against bare LZO", bench::Ratio("Unpack", "BareDecompression"), 1.5);
const bench::Target kBody("The body cipher over the largest packet against a memcpy of it",
                          bench::Ratio("BodyCipher", "Copy"), 1.7);
const bench::Target kHeader("The header cipher over the largest packet against a memcpy of it",
                            bench::Ratio("HeaderCipher", "Copy"), 2.7);
} // namespace
