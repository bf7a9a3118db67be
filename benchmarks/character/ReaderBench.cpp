#include "benchmarks/support/Target.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/core/ChrEventGenerator.h"
#include "client/engine/character/core/ChrModelDesc.h"
#include "common/base/File.h"
#include "common/base/Installation.h"
#include "common/base/TextTokenizer.h"
#include "tests/support/Environment.h"

#include <cstring>

namespace
{
Bytes SampleFile(std::string_view path)
{
    const std::optional<Bytes> file = ReadWholeFile(test::SampleInstall(path));
    if (!file)
        throw std::runtime_error("the sample install lacks " + std::string(path));
    return *file;
}

/// What any reader of a keyed text must do: unscramble it and split it into tokens.
void SplitIntoTokens(const Bytes& file)
{
    CTextTokenizer tokens;
    tokens.OpenBytes(file, kInstallation.textKey);
    size_t count = 0;
    while (tokens.NextToken())
        ++count;
    benchmark::DoNotOptimize(count);
}

void Tokenize(benchmark::State& state, const Bytes& file)
{
    for (auto _ : state)
        SplitIntoTokens(file);
}

void ReadDescription(benchmark::State& state)
{
    const Bytes file = SampleFile("Character/Data/PC_MAN.GCMDS");
    const std::string folder = test::SampleInstall("Character/Data/");
    for (auto _ : state)
    {
        CY3DChrModelDesc description;
        if (!description.LoadText(file, kInstallation.textKey, folder))
            state.SkipWithError("the sample description did not load");
    }
}

/// The bytes that a description's reader must take in: its tokens and its skeleton file.
void TokenizeDescriptionAndSkeleton(benchmark::State& state)
{
    const Bytes file = SampleFile("Character/Data/PC_MAN.GCMDS");
    const std::string skeleton = test::SampleInstall("Character/Data/PC_MAN.skel");
    for (auto _ : state)
    {
        SplitIntoTokens(file);
        benchmark::DoNotOptimize(ReadWholeFile(skeleton));
    }
}

void TokenizeEvents(benchmark::State& state)
{
    Tokenize(state, SampleFile("Character/Data/ChrEvent.EDS"));
}

void ReadEvents(benchmark::State& state)
{
    const Bytes file = SampleFile("Character/Data/ChrEvent.EDS");
    for (auto _ : state)
    {
        CTextTokenizer tokens;
        tokens.OpenBytes(file, kInstallation.textKey);
        if (!CY3DChrEventGenerator::Load(tokens))
            state.SkipWithError("the sample event file did not load");
        CY3DChrEventGenerator::Release();
    }
}

void CopyPack(benchmark::State& state)
{
    const Bytes file = SampleFile("Character/Data/Ani/PC_MAN_WAIT.ani");
    Bytes copy(file.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

void ReadPack(benchmark::State& state)
{
    const Bytes file = SampleFile("Character/Data/Ani/PC_MAN_WAIT.ani");
    for (auto _ : state)
    {
        CY3DAniPack pack;
        if (!pack.Parse(file))
            state.SkipWithError("the sample pack did not load");
        benchmark::DoNotOptimize(pack.GetTrackCount());
    }
}

BENCHMARK(ReadDescription)->Repetitions(3);
BENCHMARK(TokenizeDescriptionAndSkeleton)->Repetitions(3);
BENCHMARK(TokenizeEvents)->Repetitions(3);
BENCHMARK(ReadEvents)->Repetitions(3);
BENCHMARK(CopyPack)->Repetitions(3);
BENCHMARK(ReadPack)->Repetitions(3);

// Besides taking in its tokens and its skeleton, a description interns its names.
const bench::Target kDescription("Reading a description against splitting it into tokens and reading its skeleton",
                                 bench::Ratio("ReadDescription", "TokenizeDescriptionAndSkeleton"), 3);
// Each entry interns two or three names, and each block is sorted, stored and freed again.
const bench::Target kEvents("Reading and freeing the event file against splitting it into tokens",
                            bench::Ratio("ReadEvents", "TokenizeEvents"), 4);
const bench::Target kPack("Reading a pack against copying its bytes", bench::Ratio("ReadPack", "CopyPack"), 20);
} // namespace
