#include "benchmarks/support/Target.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/core/ChrEventGenerator.h"
#include "client/engine/character/core/ChrModelDesc.h"
#include "common/base/File.h"
#include "common/base/Installation.h"
#include "common/base/TextTokenizer.h"
#include "tests/support/Environment.h"
#include "tools/sample/writers/CharacterWriter.h"

#include <cmath>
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

/// A pack of the size that a game's motions have: ten seconds at 30 frames a second for a skeleton of 48 bones, each
/// keyed at every frame. About half a megabyte.
const Bytes& RealSizePack()
{
    constexpr int kBones = 48;
    constexpr int kFrames = 300;
    static const Bytes pack = [] {
        std::vector<sample::PackTrack> tracks(kBones);
        for (int bone = 0; bone < kBones; ++bone)
        {
            for (int frame = 0; frame < kFrames; ++frame)
            {
                const float angle = 0.01f * static_cast<float>(frame + bone);
                tracks[bone].positions.emplace_back(frame, CVector3{std::sin(angle), static_cast<float>(bone), 0});
                tracks[bone].rotations.emplace_back(frame, QuaternionFromAxisAngle(kAxisY, angle));
            }
        }
        return sample::WriteAniPack(tracks, kFrames);
    }();
    return pack;
}

void CopyPack(benchmark::State& state)
{
    const Bytes& file = RealSizePack();
    Bytes copy(file.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}

/// The game reads a pack while the cache holds the packs read before it, so a pack's blocks lie among blocks in use
/// and the heap keeps their pages when it is freed. So here: the timed reads fill the room that a pack read and freed
/// before one that stays left. Were their blocks the heap's last, the heap would give their pages back to the system
/// as each pack is freed, and every read would pay for fresh pages, which the copy into a buffer of its own does not:
/// 160 us a read against 40, or nothing, by where the blocks happened to land.
void ReadPack(benchmark::State& state)
{
    const Bytes& file = RealSizePack();
    CY3DAniPack room;
    CY3DAniPack held;
    if (!room.Parse(file) || !held.Parse(file))
        state.SkipWithError("the pack did not load");
    room = CY3DAniPack();
    for (auto _ : state)
    {
        CY3DAniPack pack;
        if (!pack.Parse(file) || pack.GetTrackCount() != 48)
            state.SkipWithError("the pack did not load");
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
                                 bench::Ratio("ReadDescription", "TokenizeDescriptionAndSkeleton"), 2.5);
// Each entry interns two or three names, and each block is sorted, stored and freed again.
const bench::Target kEvents("Reading and freeing the event file against splitting it into tokens",
                            bench::Ratio("ReadEvents", "TokenizeEvents"), 4);
const bench::Target kPack("Reading a pack of half a megabyte against copying its bytes",
                          bench::Ratio("ReadPack", "CopyPack"), 4);
} // namespace
