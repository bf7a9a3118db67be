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
#include <wininet.h>
#include <zip.h>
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

/// The patch list's archive as any client must get it at the least: asked for over HTTP, its answer read into memory,
/// and its one entry inflated.
Bytes FetchListBare(const std::string& address)
{
    const auto close = [](HINTERNET handle) {
        if (handle)
            InternetCloseHandle(handle);
    };
    const std::unique_ptr<void, decltype(close)> session(
        InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0), close);
    const std::unique_ptr<void, decltype(close)> answer(
        InternetOpenUrlA(session.get(), (address + "/PatchInfoV2.zip").c_str(), nullptr, 0,
                         INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD, 0),
        close);
    Bytes archive;
    uint8_t buffer[16384];
    for (DWORD read = 0; answer && InternetReadFile(answer.get(), buffer, sizeof buffer, &read) && read > 0;)
        archive.insert(archive.end(), buffer, buffer + read);

    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, nullptr);
    const std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open_from_source(source, ZIP_RDONLY, nullptr),
                                                             zip_discard);
    if (!zip)
    {
        zip_source_free(source);
        return {};
    }
    zip_stat_t entry{};
    zip_stat_index(zip.get(), 0, 0, &entry);
    Bytes list(entry.size);
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(zip.get(), 0, 0), zip_fclose);
    if (!file || zip_fread(file.get(), list.data(), list.size()) != static_cast<zip_int64_t>(list.size()))
        return {};
    return list;
}

/// What any file check does at the least: fetch the list, then read every file that it names and take its CRC-32.
void FetchListReadAndCrc(benchmark::State& state)
{
    const WholeInstall& whole = WholeInstall::Get();
    const standin::CPatchServer server(test::LoopbackAddress(), whole.site.Path());
    for (auto _ : state)
    {
        if (FetchListBare(server.Address()).empty())
            state.SkipWithError("the list did not come");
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
BENCHMARK(FetchListReadAndCrc)->UseRealTime();
BENCHMARK(LargePatch)->Iterations(1)->Repetitions(1);

const bench::Target kFileCheck("A file check against fetching its list, and reading the files and their CRC-32, bare",
                               bench::Ratio("FileCheck", "FetchListReadAndCrc"), 1.3);
const bench::Target kMemory("MiB of memory that patching a 256 MiB archive adds", bench::Counter("LargePatch", "MiB"),
                            32);
} // namespace
