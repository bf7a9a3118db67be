#include "benchmarks/support/Target.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "login/patch/Patcher.h"
#include "tests/support/Environment.h"
#include "tests/support/TempFolder.h"
#include "tools/sample/writers/PatchWriter.h"
#include "tools/standin/PatchServer.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <psapi.h>
#include <random>
#include <thread>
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

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

/// Notes when a run begins to compare the files, which ends the fetching of their list.
class CPhaseClock : public CPatchObserver
{
public:
    void Begin()
    {
        m_begun = Clock::now();
        m_listAsked.reset();
        m_comparing.reset();
    }

    /// The time from the beginning to the request for the list: the work folder and the test of the system's sessions.
    double SettingUp() const { return MsBetween(m_begun, m_listAsked.value_or(m_begun)); }

    /// The time from the beginning to the first comparison, and from there to now.
    std::pair<double, double> Split() const
    {
        const Clock::time_point now = Clock::now();
        const Clock::time_point split = m_comparing.value_or(now);
        return {MsBetween(m_begun, split), MsBetween(split, now)};
    }

private:
    void OnStatus(const std::string& text) override
    {
        if (!m_listAsked && text == "Get Patchinfo")
            m_listAsked = Clock::now();
        if (!m_comparing && text.find("Comparing") != std::string::npos)
            m_comparing = Clock::now();
    }

    Clock::time_point m_begun;
    std::optional<Clock::time_point> m_listAsked;
    std::optional<Clock::time_point> m_comparing;
};

/// The answer to a request over HTTP, read into memory.
Bytes FetchBare(const std::string& url)
{
    const auto close = [](HINTERNET handle) {
        if (handle)
            InternetCloseHandle(handle);
    };
    const std::unique_ptr<void, decltype(close)> session(
        InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0), close);
    const std::unique_ptr<void, decltype(close)> answer(
        InternetOpenUrlA(session.get(), url.c_str(), nullptr, 0, INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD,
                         0),
        close);
    Bytes answerBytes;
    uint8_t buffer[16384];
    for (DWORD read = 0; answer && InternetReadFile(answer.get(), buffer, sizeof buffer, &read) && read > 0;)
        answerBytes.insert(answerBytes.end(), buffer, buffer + read);
    return answerBytes;
}

/// The patch list's archive as any client must get it at the least: asked for over HTTP, its answer read into memory,
/// and its one entry inflated.
Bytes FetchListBare(const std::string& address)
{
    Bytes archive = FetchBare(address + "/PatchInfoV2.zip");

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

/// One round of each.
struct Phases
{
    double fetch = HUGE_VAL;
    double rest = HUGE_VAL;
    /// Of the fetch, what comes before the list is asked for.
    double settingUp = 0;

    double Whole() const { return fetch + rest; }
};

/// A file check, whose list fetch ends when it begins to compare the files.
Phases TimeFileCheck(const WholeInstall& whole, const standin::CPatchServer& server)
{
    CPhaseClock observer;
    observer.Begin();
    if (!CPatcher({whole.install.Path(), server.Address(), 1, true}, observer).Run().succeeded)
        return {};
    const auto [fetched, compared] = observer.Split();
    return {fetched, compared, observer.SettingUp()};
}

/// What any file check does at the least: fetch the list, then read every file that it names and take its CRC-32, in
/// pieces into memory kept for every file, which the system does not give fresh pages for each time.
Phases TimeFloor(const WholeInstall& whole, const standin::CPatchServer& server, Bytes& piece)
{
    const Clock::time_point begun = Clock::now();
    if (FetchListBare(server.Address()).empty())
        return {};
    const Clock::time_point fetched = Clock::now();
    for (const std::string& path : whole.paths)
    {
        const FileStream file = OpenFileStream(path, "rb");
        if (!file)
            return {};
        uLong crc = 0;
        while (const size_t size = std::fread(piece.data(), 1, piece.size(), file.get()))
            crc = crc32_z(crc, piece.data(), size);
        benchmark::DoNotOptimize(crc);
    }
    return {MsBetween(begun, fetched), MsBetween(fetched, Clock::now())};
}

/// The file check and its floor take turns for many rounds in one run, and each is weighed by its fastest round, the
/// one that the machine's other work touched least, so that a busy stretch of the machine falls on both alike.
void FileCheckInTurn(benchmark::State& state)
{
    constexpr int kRounds = 40;
    const WholeInstall& whole = WholeInstall::Get();
    const standin::CPatchServer server(test::LoopbackAddress(), whole.site.Path());
    Bytes piece(32 * 1024);
    Phases check;
    Phases floor;
    for (auto _ : state)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            const bool checkFirst = round % 2 == 0;
            const Phases first = checkFirst ? TimeFileCheck(whole, server) : TimeFloor(whole, server, piece);
            const Phases second = checkFirst ? TimeFloor(whole, server, piece) : TimeFileCheck(whole, server);
            const Phases& checked = checkFirst ? first : second;
            const Phases& bare = checkFirst ? second : first;
            if (checked.fetch == HUGE_VAL || bare.fetch == HUGE_VAL)
            {
                state.SkipWithError("the file check or its floor failed");
                return;
            }
            if (checked.Whole() < check.Whole())
                check = checked;
            if (bare.Whole() < floor.Whole())
                floor = bare;
        }
    }
    std::printf(
        "Fastest of %d rounds in turn, in ms: the file check %.2f (fetching the list %.2f, %.2f of it before the "
        "list is asked for, comparing the files %.2f), its floor %.2f (fetching the list %.2f, reading the "
        "files and their CRC-32 %.2f)\n",
        kRounds, check.Whole(), check.fetch, check.settingUp, check.rest, floor.Whole(), floor.fetch, floor.rest);
    std::fflush(stdout);
    state.counters["againstFloor"] = check.Whole() / floor.Whole();
}

/// The working set's highest rise above where it stood when the count began, looked at every millisecond from a thread
/// of its own. The patch server of this process sends each file in pieces as it reads them, so what rises is the
/// downloader's.
class CMemoryWatch
{
public:
    CMemoryWatch() : m_start(WorkingSet()), m_thread([this] { Watch(); }) {}

    ~CMemoryWatch() { Stop(); }

    void Stop()
    {
        m_stopped = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    double GrowthMiB() const
    {
        return static_cast<double>(m_highest.load() - std::min(m_highest.load(), m_start)) / kMiB;
    }

private:
    static size_t WorkingSet()
    {
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        return GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory) ? memory.WorkingSetSize : 0;
    }

    void Watch()
    {
        while (!m_stopped)
        {
            m_highest = std::max(m_highest.load(), WorkingSet());
            Sleep(1);
        }
    }

    const size_t m_start;
    std::atomic<size_t> m_highest = 0;
    std::atomic<bool> m_stopped = false;
    std::thread m_thread;
};

/// The 256 MiB file in a patch list of its own, and its archive's name on the site.
struct LargeSite
{
    LargeSite()
    {
        for (const auto& [name, contents] : sample::WritePatchSite(2, {{{"big.bin", "big", 2, Noise(256 * kMiB)}}}))
        {
            site.Write(name, contents);
            if (contents.size() > largestSize)
            {
                largest = name;
                largestSize = contents.size();
            }
        }
    }

    test::CTempFolder site;
    std::string largest;
    size_t largestSize = 0;
};

void LargePatch(benchmark::State& state)
{
    const test::CTempFolder install;
    const LargeSite large;
    const standin::CPatchServer server(test::LoopbackAddress(), large.site.Path());
    CPatchObserver observer;
    double growth = 0;
    for (auto _ : state)
    {
        CMemoryWatch watch;
        if (!CPatcher({install.Path(), server.Address(), 1}, observer).Run().succeeded)
            state.SkipWithError("the patch failed");
        watch.Stop();
        growth = watch.GrowthMiB();
    }
    std::printf("Patching the archive raised the working set by %.1f MiB at its highest\n", growth);
    std::fflush(stdout);
    state.counters["MiB"] = growth;
}

/// The same count over a download that holds the archive in memory as it comes, as a patcher that keeps it would: the
/// count must see the whole archive.
void HeldDownload(benchmark::State& state)
{
    const LargeSite large;
    const standin::CPatchServer server(test::LoopbackAddress(), large.site.Path());
    double growth = 0;
    size_t held = 0;
    for (auto _ : state)
    {
        CMemoryWatch watch;
        const Bytes archive = FetchBare(server.Address() + "/" + large.largest);
        held = archive.size();
        watch.Stop();
        growth = watch.GrowthMiB();
    }
    if (held != large.largestSize)
        state.SkipWithError("the archive did not come whole");
    std::printf("A download that holds the archive of %.1f MiB raised the working set by %.1f MiB at its highest\n",
                static_cast<double>(large.largestSize) / kMiB, growth);
    std::fflush(stdout);
    state.counters["shortMiB"] = std::max(0.0, static_cast<double>(large.largestSize) / kMiB - growth);
}

BENCHMARK(FileCheckInTurn)->Iterations(1)->Repetitions(1);
BENCHMARK(LargePatch)->Iterations(1)->Repetitions(1);
BENCHMARK(HeldDownload)->Iterations(1)->Repetitions(1);

const bench::Target kFileCheck("A file check against fetching its list, and reading the files and their CRC-32, bare, "
                               "their fastest of 40 rounds in turn",
                               bench::Counter("FileCheckInTurn", "againstFloor"), 1.3);
const bench::Target kMemory("MiB of working set that patching a 256 MiB archive adds at its highest",
                            bench::Counter("LargePatch", "MiB"), 32);
const bench::Target kMemorySeen("MiB of a 256 MiB archive that the same count misses in a download that holds it in "
                                "memory",
                                bench::Counter("HeldDownload", "shortMiB"), 0);
} // namespace
