#include "benchmarks/support/Target.h"
#include "client/core/ClientApp.h"
#include "common/base/File.h"
#include "common/base/Text.h"
#include "common/platform/AdapterTable.h"
#include "common/platform/SystemInfo.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/scenario/Scenario.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace
{
std::mutex g_readMutex;
/// The paths read, by their spelling in lower case with one kind of separator: a file read twice counts once.
std::map<std::string, std::string> g_readFiles;

void KeepRead(std::string_view path)
{
    std::string key = ToLower(path);
    std::ranges::replace(key, '/', '\\');
    const std::lock_guard lock(g_readMutex);
    g_readFiles.try_emplace(std::move(key), path);
}

/// The files that one start of the client reads before the login scene shows, each once.
std::vector<std::string> StartupFiles()
{
    {
        // The stand-in server, made with the scenario, reads the item tables too: only the client's reads count.
        test::CScenario game(test::ScenarioOptions{.frameMilliseconds = 200});
        ObserveFileReads(KeepRead);
        game.ReachLogin();
        ObserveFileReads(nullptr);
    }
    const std::lock_guard lock(g_readMutex);
    std::vector<std::string> files;
    for (const auto& [key, path] : g_readFiles)
        files.push_back(path);
    return files;
}

/// The splash and the login window fade in over fixed times, which are waits and no work: long frames pass them in
/// few frames. The shutdown comes after the login scene and is not timed: under a display without a window manager,
/// destroying the window alone waits 2 s for the manager's answer. The stand-in server, which the scenario makes
/// first, is the servers' work and is not timed either.
void StartToLogin(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto game = std::make_unique<test::CScenario>(test::ScenarioOptions{.frameMilliseconds = 200});
        state.ResumeTiming();
        game->ReachLogin();
        if (!test::CScenario::Login())
            state.SkipWithError("the login scene did not come");
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

void DeviceAndFiles(benchmark::State& state)
{
    // Recorded once: each repetition calls the benchmark anew.
    static const std::vector<std::string> files = StartupFiles();
    if (files.empty())
        state.SkipWithError("the start-up read no files");
    for (auto _ : state)
    {
        // The client opens DirectDraw for its capabilities and reads the adapters anew at every start, as it creates
        // its device. The system lets only one of the two start at a time.
        CSystemInfo machine;
        if (!machine.ReadDirectDrawCaps())
            state.SkipWithError("DirectDraw did not open");
        ProbeDeviceCaps();
        const test::CTestDevice device({.width = 800, .height = 600});
        size_t bytes = 0;
        for (const std::string& path : files)
            bytes += ReadWholeFile(path).value_or(Bytes()).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["files"] = static_cast<double>(files.size());
}

/// Ten frames of the login scene once it stands.
void LoginFrames(benchmark::State& state)
{
    test::CScenario game;
    game.ReachLogin();
    game.Step(10);
    test::WatchDevice(BaseGraphicsLayer::GetDevice());
    int64_t textures = 0;
    for (auto _ : state)
        textures += test::DeviceUseOf([&] { game.Step(10); }).textures;
    state.counters["textures"] = static_cast<double>(textures);
}

BENCHMARK(StartToLogin)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(DeviceAndFiles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(LoginFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

const bench::Target kStartup("Start-up to the login scene against opening DirectDraw for its capabilities, creating "
                             "the device and reading its files",
                             bench::Ratio("StartToLogin", "DeviceAndFiles"), 2);
const bench::Target kLoginTextures("Textures created by frames of the login scene",
                                   bench::Counter("LoginFrames", "textures"), 0);
} // namespace
