#include "benchmarks/support/Target.h"
#include "client/engine/sound/SoundMgr.h"
#include "tests/support/sound/SoundWindow.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/SoundWriter.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace
{
constexpr size_t kBufferSize = 3 * sample::Clip::kSampleRate * 2 * sizeof(int16_t);

const std::string& TunePath(int64_t seconds)
{
    static const test::CTempFolder folder;
    static std::map<int64_t, std::string> paths;
    std::string& path = paths[seconds];
    if (path.empty())
    {
        const auto length = static_cast<float>(seconds);
        const sample::Clip tune = Stereo(sample::Noise(2000, length), sample::Sweep(200, 2000, length));
        path = folder.Write(std::to_string(seconds) + ".ogg", WriteOgg(tune));
    }
    return path;
}

struct OpenDevice
{
    OpenDevice() { manager.Init({.window = window.get()}); }

    UniqueWindow window = test::CreateSoundWindow();
    CSoundMgr manager;
};

/// The decoder and DirectSound allocate outside operator new, so the heaps themselves are asked.
double BytesInAllHeaps()
{
    std::array<HANDLE, 64> heaps{};
    const DWORD count = GetProcessHeaps(heaps.size(), heaps.data());
    double bytes = 0;
    for (const HANDLE heap : std::span(heaps).first(count))
    {
        HeapLock(heap);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            bytes += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0 ? entry.cbData : 0;
        HeapUnlock(heap);
    }
    return bytes;
}

/// The refill step of a stream that does not play decodes the whole buffer anew from the start.
void Refill(benchmark::State& state)
{
    OpenDevice device;
    CStreamingSound* stream = device.manager.GetStreamingSound(TunePath(5));
    for (auto _ : state)
        stream->Update();
}

void BareDecoding(benchmark::State& state)
{
    OggVorbis_File file;
    ov_fopen(TunePath(5).c_str(), &file);
    std::vector<char> samples(kBufferSize);
    for (auto _ : state)
    {
        ov_pcm_seek(&file, 0);
        for (size_t done = 0; done < samples.size();)
            done += ov_read(&file, &samples[done], static_cast<int>(samples.size() - done), 0, 2, 1, nullptr);
    }
    ov_clear(&file);
}

void OpenStream(benchmark::State& state)
{
    const std::string& path = TunePath(state.range());
    OpenDevice device;
    for (auto _ : state)
    {
        const double before = BytesInAllHeaps();
        CStreamingSound stream(device.manager);
        stream.Create(path);
        state.counters["bytes"] = BytesInAllHeaps() - before;
    }
}

BENCHMARK(Refill);
BENCHMARK(BareDecoding);
BENCHMARK(OpenStream)->Arg(5)->Arg(100);

const bench::Target kRefill("Refilling a stream against bare Vorbis decoding", bench::Ratio("Refill", "BareDecoding"),
                            1.3);
const bench::Target kMemory("Memory of a 100-second stream against a 5-second one",
                            bench::Ratio("OpenStream/100", "OpenStream/5", "bytes"), 1.05);
} // namespace
