#include "benchmarks/support/Target.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "login/patch/Patcher.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/PatchWriter.h"
#include "tools/standin/PatchServer.h"

#include <psapi.h>
#include <random>
#include <zlib.h>

namespace
{
constexpr size_t kMiB = 1 << 20;

/// Does not compress.
Bytes Noise(size_t size)
{
    std::mt19937 random(1);
    Bytes bytes(size);
    std::ranges::generate(bytes, [&] { return static_cast<uint8_t>(random()); });
    return bytes;
}

/// 300 files of 256 KiB, all in order, and their patch list.
struct WholeInstall
{
    WholeInstall()
    {
        const Bytes contents = Noise(kMiB / 4);
        std::vector<sample::PatchedFile> files;
        for (int index = 0; index < 300; ++index)
        {
            files.push_back({Format("Data\\%d.bin", index), "all", 1, contents});
            paths.push_back(install.Write(files.back().name, contents));
        }
        site.Write("PatchInfoV2.zip", sample::WriteZip({{"PatchInfoV2", sample::WritePatchList(1, files)}}));
    }

    static const WholeInstall& Get()
    {
        static const WholeInstall instance;
        return instance;
    }

    test::CTempFolder install;
    test::CTempFolder site;
    std::vector<std::string> paths;
};

void FileCheck(benchmark::State& state)
{
    const WholeInstall& whole = WholeInstall::Get();
    const standin::CPatchServer server(test::LoopbackAddress(), whole.site.Path());
    CPatchObserver observer;
    for (auto _ : state)
    {
        if (!CPatcher({whole.install.Path(), server.Address(), 1, true}, observer).Run().succeeded)
            state.SkipWithError("the file check failed");
    }
}

void ReadAndCrc(benchmark::State& state)
{
    const WholeInstall& whole = WholeInstall::Get();
    for (auto _ : state)
    {
        for (const std::string& path : whole.paths)
        {
            const Bytes file = ReadWholeFile(path).value();
            benchmark::DoNotOptimize(crc32(0, file.data(), static_cast<uInt>(file.size())));
        }
    }
}

/// The server runs in this process and holds the archive while it sends, so it is only the growth from then on that
/// counts.
class CMemoryWatch : public CPatchObserver
{
public:
    double GrowthMiB() const { return static_cast<double>(m_growth) / kMiB; }

private:
    bool ShouldStop() override
    {
        constexpr size_t kLookEvery = 64;
        if (++m_calls % kLookEvery != 0)
            return false;
        PROCESS_MEMORY_COUNTERS memory{};
        GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
        m_least = std::min<size_t>(m_least, memory.WorkingSetSize);
        m_growth = std::max<size_t>(m_growth, memory.WorkingSetSize - m_least);
        return false;
    }

    size_t m_calls = 0;
    size_t m_least = SIZE_MAX;
    size_t m_growth = 0;
};

void LargePatch(benchmark::State& state)
{
    const test::CTempFolder install;
    const test::CTempFolder site;
    for (const auto& [name, contents] : sample::WritePatchSite(2, {{{"big.bin", "big", 2, Noise(256 * kMiB)}}}))
        site.Write(name, contents);

    const standin::CPatchServer server(test::LoopbackAddress(), site.Path());
    CMemoryWatch watch;
    for (auto _ : state)
    {
        if (!CPatcher({install.Path(), server.Address(), 1}, watch).Run().succeeded)
            state.SkipWithError("the patch failed");
    }
    state.counters["MiB"] = watch.GrowthMiB();
}

BENCHMARK(FileCheck)->UseRealTime();
BENCHMARK(ReadAndCrc)->UseRealTime();
BENCHMARK(LargePatch)->Iterations(1)->Repetitions(1);

const bench::Target kFileCheck("A file check against reading the files and their CRC-32",
                               bench::Ratio("FileCheck", "ReadAndCrc"), 1.3);
const bench::Target kMemory("MiB of memory that patching a 256 MiB archive adds", bench::Counter("LargePatch", "MiB"),
                            32);
} // namespace
