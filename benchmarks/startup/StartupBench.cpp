#include "benchmarks/support/Target.h"
#include "client/core/ClientApp.h"
#include "client/net/ClientSocket.h"
#include "client/scene/login/LoginDlg.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "common/base/File.h"
#include "common/base/Text.h"
#include "common/platform/AdapterTable.h"
#include "common/platform/SystemInfo.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/graphics/TestDevice.h"
#include "tests/support/scenario/Scenario.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point begun)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - begun).count();
}

/// One start to the login scene, in ms; a negative figure when it did not come. The splash and the login window fade
/// in over fixed times, which are waits and no work: long frames pass them in few frames. The stand-in server, which
/// the scenario makes first, is the servers' work, and the shutdown comes after the login scene: neither is timed
/// (under a display without a window manager, destroying the window alone waits 2 s for the manager's answer).
double TimeStart()
{
    constexpr int kMostFrames = 3000;
    const auto game = std::make_unique<test::CScenario>(test::ScenarioOptions{.frameMilliseconds = 200});
    const Clock::time_point begun = Clock::now();
    if (game->Start() != StartFailure::None)
        return -1;
    const double started = MsSince(begun);
    int frames = 0;
    double loginShown = -1;
    double linkOpen = -1;
    while (!game->HasQuit() && frames < kMostFrames && (loginShown < 0 || linkOpen < 0))
    {
        game->Step();
        ++frames;
        const CLoginDlg* dialog = CLoginDlg::GetInstance();
        if (loginShown < 0 && HasSceneMgr() && GetSceneMgr().GetCurrentIndex() == CScene::kLogin && dialog &&
            dialog->IsVisible())
            loginShown = MsSince(begun);
        const CClientSocket* socket = CClientSocket::GetInstance();
        if (linkOpen < 0 && socket && socket->GetHandler(LinkSlot::Auth))
            linkOpen = MsSince(begun);
    }
    const double whole = MsSince(begun);
    if (!test::CScenario::Login() || loginShown < 0 || linkOpen < 0)
        return -1;
    std::printf("A start to the login: started in %.0f ms, the login window shown at %.0f ms and the authentication "
                "link open at %.0f ms, after %d frames\n",
                started, loginShown, linkOpen, frames);
    std::fflush(stdout);
    return whole;
}

/// The start's floor, in ms: the client opens DirectDraw for its capabilities and reads the adapters anew at every
/// start, as it creates its device, and reads the files. The system lets only one of the two start at a time.
double TimeFloor(const std::vector<std::string>& files)
{
    const Clock::time_point begun = Clock::now();
    CSystemInfo machine;
    if (!machine.ReadDirectDrawCaps())
        return -1;
    ProbeDeviceCaps();
    const test::CTestDevice device({.width = 800, .height = 600});
    size_t bytes = 0;
    for (const std::string& path : files)
        bytes += ReadWholeFile(path).value_or(Bytes()).size();
    benchmark::DoNotOptimize(bytes);
    return MsSince(begun);
}

/// The start and its floor take turns for several rounds in one run, and each is weighed by its fastest round, the one
/// that the machine's other work touched least, so that a busy stretch of the machine falls on both alike.
void StartAndFloorInTurn(benchmark::State& state)
{
    constexpr int kRounds = 6;
    const std::vector<std::string> files = StartupFiles();
    if (files.empty())
    {
        state.SkipWithError("the start-up read no files");
        return;
    }
    double start = HUGE_VAL;
    double floor = HUGE_VAL;
    for (auto _ : state)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            const bool startFirst = round % 2 == 0;
            const double first = startFirst ? TimeStart() : TimeFloor(files);
            const double second = startFirst ? TimeFloor(files) : TimeStart();
            if (first < 0 || second < 0)
            {
                state.SkipWithError("the login scene or the device did not come");
                return;
            }
            start = std::min(start, startFirst ? first : second);
            floor = std::min(floor, startFirst ? second : first);
        }
    }
    std::printf("Fastest of %d rounds in turn, in ms: the start %.0f, its floor %.0f, reading %zu files\n", kRounds,
                start, floor, files.size());
    std::fflush(stdout);
    state.counters["againstFloor"] = start / floor;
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

BENCHMARK(StartAndFloorInTurn)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(LoginFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

const bench::Target kStartup("Start-up to the login scene against opening DirectDraw for its capabilities, creating "
                             "the device and reading its files, their fastest of 6 rounds in turn",
                             bench::Counter("StartAndFloorInTurn", "againstFloor"), 2);
const bench::Target kLoginTextures("Textures created by frames of the login scene",
                                   bench::Counter("LoginFrames", "textures"), 0);
} // namespace
