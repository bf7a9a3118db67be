#include "benchmarks/support/InTurn.h"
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

/// Unpacking in turn with the least that any reader must do: get memory for the contents, and decompress into it.
void UnpackInTurn(benchmark::State& state)
{
    const Bytes table = MakeTable();
    const Bytes file = PackContainer(table, kItemTableRow);
    const ByteView body = ByteView(file).subspan(kContainerHeaderSize);
    bench::TimeInTurn(
        state, [&] { return bench::Seconds([&] { benchmark::DoNotOptimize(UnpackContainer(file, kItemTableRow)); }); },
        [&] {
            return bench::Seconds([&] {
                lzo_uint size = table.size();
                const auto contents = std::make_unique_for_overwrite<uint8_t[]>(size);
                benchmark::DoNotOptimize(
                    lzo1x_decompress_safe(body.data(), body.size(), contents.get(), &size, nullptr));
            });
        });
}

/// Passes over the largest packet in a round: a few hundred microseconds.
constexpr int kPassesPerRound = 200;

/// A cipher over the largest packet in turn with a memcpy of it.
template <class Cipher>
void CipherInTurn(benchmark::State& state, Cipher cipher)
{
    Bytes packet(kLargestPacket, 7);
    const Bytes source(kLargestPacket, 9);
    const auto passes = [&](auto&& work) {
        return bench::Seconds([&] {
            for (int pass = 0; pass < kPassesPerRound; ++pass)
            {
                work();
                benchmark::DoNotOptimize(packet.data());
                benchmark::ClobberMemory();
            }
        });
    };
    bench::TimeInTurn(
        state, [&] { return passes([&] { cipher(packet); }); },
        [&] { return passes([&] { std::memcpy(packet.data(), source.data(), packet.size()); }); });
}

BENCHMARK(UnpackInTurn)->Iterations(100)->UseManualTime();
BENCHMARK_CAPTURE(CipherInTurn, Body, [](Bytes& packet) { ScrambleBody(packet, 0x020304); })
    ->Iterations(200)
    ->UseManualTime();
BENCHMARK_CAPTURE(CipherInTurn, Header, [](Bytes& packet) { CPacketScrambler::ScrambleHeader(packet, kItemTableRow); })
    ->Iterations(200)
    ->UseManualTime();

// Timed apart, each by the best of its repetitions, the unpacking came to 1.05 and 1.50 times bare LZO in two whole
// runs, the body cipher to 0.951 and the header cipher to 2.23 times a memcpy, as the best runs of each met different
// loads. In turn, at a load of about 130: the unpacking 1.04 and 1.05, the body cipher 0.942 and 0.947, the header
// cipher 2.08 and 2.13.
const bench::Target kUnpack("Unpacking a container against bare LZO, the middle of 100 rounds in turn",
                            bench::Counter("UnpackInTurn", "againstBare"), 1.5);
const bench::Target kBody("The body cipher over the largest packet against a memcpy of it, the middle of 200 rounds "
                          "in turn",
                          bench::Counter("CipherInTurn/Body", "againstBare"), 1.7);
const bench::Target kHeader("The header cipher over the largest packet against a memcpy of it, the middle of 200 "
                            "rounds in turn",
                            bench::Counter("CipherInTurn/Header", "againstBare"), 2.7);
} // namespace
