#include "benchmarks/support/InTurn.h"
#include "benchmarks/support/Target.h"
#include "client/engine/sound/SoundMgr.h"
#include "tests/support/sound/SoundWindow.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/SoundWriter.h"

#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace
{
constexpr size_t kBufferSize = 3 * sample::Clip::kSampleRate * 2 * sizeof(int16_t);
constexpr size_t kHalfBuffer = kBufferSize / 2;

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

/// A stream whose device buffer the benchmark reaches, to move its play cursor as playing would, and to count the bytes
/// that a refill writes into it.
class CPlayedStream : public CStreamingSound
{
public:
    using CStreamingSound::CStreamingSound;

    /// Moves the play cursor half the buffer on from where it stands, as 1.5 seconds of playing do.
    void PlayHalfTheBuffer()
    {
        DWORD cursor = 0;
        GetBuffer().GetCurrentPosition(&cursor, nullptr);
        GetBuffer().SetCurrentPosition(static_cast<DWORD>((cursor + kHalfBuffer) % kBufferSize));
    }

    /// The bytes that this thread locks in any sound buffer while `work` runs.
    template <class Work>
    int64_t BytesLockedBy(Work&& work)
    {
        using Lock =
            HRESULT(STDMETHODCALLTYPE*)(IDirectSoundBuffer*, DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD);
        static Lock original = nullptr;
        static DWORD thread = 0;
        static int64_t bytes = 0;
        struct Counting
        {
            static HRESULT STDMETHODCALLTYPE Call(IDirectSoundBuffer* buffer, DWORD offset, DWORD size, void** first,
                                                  DWORD* firstSize, void** second, DWORD* secondSize, DWORD flags)
            {
                const HRESULT result = original(buffer, offset, size, first, firstSize, second, secondSize, flags);
                if (SUCCEEDED(result) && GetCurrentThreadId() == thread)
                    bytes += *firstSize + (secondSize ? *secondSize : 0);
                return result;
            }
        };

        // With this compiler, a pointer to a virtual method starts with the method's offset in the table plus 1.
        const size_t offset = std::bit_cast<std::array<size_t, 2>>(&IDirectSoundBuffer::Lock)[0] - 1;
        Lock& slot = (*reinterpret_cast<Lock**>(&GetBuffer()))[offset / sizeof(Lock)];
        DWORD protection = 0;
        VirtualProtect(&slot, sizeof slot, PAGE_EXECUTE_READWRITE, &protection);
        original = std::exchange(slot, &Counting::Call);
        thread = GetCurrentThreadId();
        bytes = 0;
        work();
        slot = original;
        VirtualProtect(&slot, sizeof slot, protection, &protection);
        return bytes;
    }
};

/// Decoding the same samples as a refill straight into memory: half the buffer at a time, from the start again at the
/// end.
class CBareDecoder
{
public:
    explicit CBareDecoder(const std::string& path) : m_samples(kHalfBuffer) { ov_fopen(path.c_str(), &m_file); }
    ~CBareDecoder() { ov_clear(&m_file); }

    CBareDecoder(const CBareDecoder&) = delete;
    CBareDecoder& operator=(const CBareDecoder&) = delete;

    /// False if the file did not decode.
    bool DecodeHalfTheBuffer()
    {
        for (size_t done = 0; done < m_samples.size();)
        {
            const long read =
                ov_read(&m_file, &m_samples[done], static_cast<int>(m_samples.size() - done), 0, 2, 1, nullptr);
            if (read > 0)
                done += static_cast<size_t>(read);
            else if (read < 0 || ov_pcm_seek(&m_file, 0) != 0)
                return false;
        }
        return true;
    }

private:
    OggVorbis_File m_file{};
    std::vector<char> m_samples;
};

/// The refill pass over a playing stream that has played half its buffer, which decodes that half anew, in turn with
/// bare decoding of as many samples of the same file (see `TimeInTurn`). Then, in a refill of its own, the bytes that
/// it writes into the device buffer, "bytes".
void Refill(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](auto&& work) {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    OpenDevice device;
    CPlayedStream stream(device.manager);
    stream.Create(TunePath(5));
    stream.SetLooping(true);
    stream.Play();
    CBareDecoder bare(TunePath(5));
    bool decoded = true;
    const bench::InTurnFigures figures = bench::TimeInTurn(
        state,
        [&] {
            stream.PlayHalfTheBuffer();
            return seconds([&] { device.manager.UpdateStreams(); });
        },
        [&] { return seconds([&] { decoded &= bare.DecodeHalfTheBuffer(); }); });
    if (!decoded)
        state.SkipWithError("the tune did not decode");
    std::printf("Refill: %zu refills of each; in the middle, %.1f us a refill against %.1f us bare, and %.2f times the "
                "bare decoding beside it\n",
                figures.rounds, figures.workMicroseconds, figures.bareMicroseconds, figures.againstBare);

    stream.PlayHalfTheBuffer();
    state.counters["bytes"] = static_cast<double>(stream.BytesLockedBy([&] { device.manager.UpdateStreams(); }));
    stream.Stop();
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

// Forty rounds to a repetition, so that the middle of its ratios is not left to a few.
BENCHMARK(Refill)->Iterations(40)->UseManualTime();
BENCHMARK(OpenStream)->Arg(100);

// Timed in turn with bare decoding, at loads of 36 to 46 the refill took 0.95 to 0.98 times it, and the middle of
// single repetitions lay between 0.94 and 1.06: the refill does little beside the decoding. One that decoded its
// samples twice took 2.01 times it, which misses the limit.
const bench::Target kRefill("Refilling half the buffer of a playing stream against bare Vorbis decoding of the same "
                            "samples",
                            bench::Counter("Refill", "againstBare"), 1.3);
// Without a whole half written, the refill would be timed at less than its work.
const bench::Target kRefilled(
    "Bytes short of or beyond half the buffer in a refill of a playing stream",
    [](const bench::Figures& figures) { return std::abs(figures.at("Refill").at("bytes") - double{kHalfBuffer}); }, 0);
// Besides its device buffer a stream holds only the decoder's state, whatever the length of its file.
const bench::Target kMemory(
    "Memory of a 100-second stream against its 3-second device buffer",
    [](const bench::Figures& figures) { return figures.at("OpenStream/100").at("bytes") / double{kBufferSize}; }, 2);
} // namespace
