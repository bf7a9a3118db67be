#include "benchmarks/support/InTurn.h"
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

/// Reading a description in turn with the bytes that its reader must take in: its tokens and its skeleton file (see
/// `TimeInTurn`).
void DescriptionInTurn(benchmark::State& state)
{
    const Bytes file = SampleFile("Character/Data/PC_MAN.GCMDS");
    const std::string folder = test::SampleInstall("Character/Data/");
    const std::string skeleton = test::SampleInstall("Character/Data/PC_MAN.skel");
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                CY3DChrModelDesc description;
                if (!description.LoadText(file, kInstallation.textKey, folder))
                    state.SkipWithError("the sample description did not load");
            });
        },
        [&] {
            return bench::Seconds([&] {
                SplitIntoTokens(file);
                benchmark::DoNotOptimize(ReadWholeFile(skeleton));
            });
        });
}

/// Reading and freeing the event file in turn with splitting it into tokens.
void EventsInTurn(benchmark::State& state)
{
    const Bytes file = SampleFile("Character/Data/ChrEvent.EDS");
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                CTextTokenizer tokens;
                tokens.OpenBytes(file, kInstallation.textKey);
                if (!CY3DChrEventGenerator::Load(tokens))
                    state.SkipWithError("the sample event file did not load");
                CY3DChrEventGenerator::Release();
            });
        },
        [&] { return bench::Seconds([&] { SplitIntoTokens(file); }); });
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

/// The game reads a pack while the cache holds the packs read before it, so a pack's blocks lie among blocks in use
/// and the heap keeps their pages when it is freed. So here: the timed reads fill the room that a pack read and freed
/// before one that stays left. Were their blocks the heap's last, the heap would give their pages back to the system
/// as each pack is freed, and every read would pay for fresh pages, which the copy into a buffer of its own does not:
/// 160 us a read against 40, or nothing, by where the blocks happened to land. Each read is timed in turn with copying
/// the pack's bytes.
void PackInTurn(benchmark::State& state)
{
    const Bytes& file = RealSizePack();
    CY3DAniPack room;
    CY3DAniPack held;
    if (!room.Parse(file) || !held.Parse(file))
        state.SkipWithError("the pack did not load");
    room = CY3DAniPack();
    Bytes copy(file.size());
    bench::TimeInTurn(
        state,
        [&] {
            return bench::Seconds([&] {
                CY3DAniPack pack;
                if (!pack.Parse(file) || pack.GetTrackCount() != 48)
                    state.SkipWithError("the pack did not load");
                benchmark::DoNotOptimize(pack.GetTrackCount());
            });
        },
        [&] {
            return bench::Seconds([&] {
                std::memcpy(copy.data(), file.data(), file.size());
                benchmark::DoNotOptimize(copy.data());
                benchmark::ClobberMemory();
            });
        });
}

// Each in rounds in turn with its floor, so that a busy machine falls on both alike; a round of either is short, and
// the middle of each repetition's ratios is its figure.
BENCHMARK(DescriptionInTurn)->Iterations(100)->UseManualTime();
BENCHMARK(EventsInTurn)->Iterations(100)->UseManualTime();
BENCHMARK(PackInTurn)->Iterations(400)->UseManualTime();

// Besides taking in its tokens and its skeleton, a description interns its names.
const bench::Target kDescription("Reading a description against splitting it into tokens and reading its skeleton, "
                                 "the middle of 100 rounds in turn",
                                 bench::Counter("DescriptionInTurn", "againstBare"), 2.5);
// Each entry interns two or three names, and each block is sorted, stored and freed again.
const bench::Target kEvents("Reading and freeing the event file against splitting it into tokens, the middle of "
                            "100 rounds in turn",
                            bench::Counter("EventsInTurn", "againstBare"), 4);
// In turn with the copy, a read came to 2.2 and 2.5 times it at loads of 110 and 130, where the best of three runs of
// each apart came to anything from 2.7 to 3.7. A read twice as slow comes to 4.4 or more.
const bench::Target kPack("Reading a pack of half a megabyte against copying its bytes, the middle of 400 rounds in "
                          "turn",
                          bench::Counter("PackInTurn", "againstBare"), 3.5);
} // namespace
