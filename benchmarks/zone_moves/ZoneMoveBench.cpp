// What the process holds in the world and after each of several zone moves: its working set and private bytes, the
// client's own heap and the storage of the device objects that the client made (textures, surfaces, vertex and index
// buffers, as the device describes each).
//
// The zones go 1, 8, 1, 9, 1, 8, 1. What the client owns must be flat from the first move on: the fifth move enters
// the zone of the first again, with the same view, so the figures after it are measured against those after the
// first. What the process holds beyond the client's heap and its device objects is Wine's, the libraries' and the
// software renderer's; it is shown beside them, and it grows while a zone is seen for the first time, so it is
// measured after the sixth move against after the fourth, when every zone was seen once.

#include "benchmarks/support/Target.h"
#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/notice/NoticeView.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/windows/CrashReport.h"

#include <windows.h>

#include <psapi.h>

#include <array>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace
{
constexpr double kMiB = 1 << 20;
constexpr std::array<int, 6> kZones{8, 1, 9, 1, 8, 1};
/// Frames in each zone before the count: the view's models, the ground's cells and the effects come over them.
constexpr int kSettleFrames = 300;

/// A tip comes every minute and stays for half of one, and its lines take as many string textures as their width
/// needs: the count is taken with none on show.
bool NoNoticeOnShow()
{
    return CNoticeMgr::GetInstance().GetPageCount() == 0 && GetNoticeView().IsEmpty();
}

struct Holdings
{
    double workingSet = 0;
    /// Committed memory of the process's own, not mapped from a file: its heaps, stacks and the device's storage.
    double privateBytes = 0;
    /// The blocks in use in every heap of the process: the client's, its libraries' and the device's.
    double processHeaps = 0;
    double clientHeap = 0;
    double deviceObjects = 0;
};

/// Walks the address space, as the system's own counter of private bytes is not kept by every system the benchmarks
/// run on.
double PrivateBytes()
{
    double bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize)
    {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += static_cast<double>(region.RegionSize);
        if (region.RegionSize == 0)
            break;
    }
    return bytes;
}

double ProcessHeapBytes()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    double bytes = 0;
    for (HANDLE heap : heaps)
    {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
                bytes += entry.cbData;
        HeapUnlock(heap);
    }
    return bytes;
}

Holdings Measure()
{
    Holdings holdings;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        holdings.workingSet = static_cast<double>(memory.WorkingSetSize) / kMiB;
    holdings.privateBytes = PrivateBytes() / kMiB;
    holdings.processHeaps = ProcessHeapBytes() / kMiB;
    holdings.clientHeap = static_cast<double>(test::CountHeap().liveBytes) / kMiB;
    holdings.deviceObjects = static_cast<double>(test::DeviceObjectBytes()) / kMiB;
    return holdings;
}

void Print(const char* label, const Holdings& holdings)
{
    std::printf("%-17s working set %6.1f MiB, private %6.1f MiB, process heaps %6.1f MiB, client heap %5.1f MiB, "
                "device objects %5.1f MiB\n",
                label, holdings.workingSet, holdings.privateBytes, holdings.processHeaps, holdings.clientHeap,
                holdings.deviceObjects);
    std::fflush(stdout);
}

/// The device objects alive after the last return to the first zone that were not after the first, by kind and size.
void PrintGrowth(const test::Census& earlier, const test::Census& later)
{
    for (const auto& [from, to, comparison] :
         {std::tuple{&earlier, &later, "more"}, std::tuple{&later, &earlier, "fewer"}})
        for (const test::CensusGroup& group : test::GrowthBetween(*from, *to))
        {
            std::printf("  %lld %s %s (%u, %u), %lld bytes, after the sixth move than after the second\n",
                        static_cast<long long>(group.count), comparison, group.kind, group.first, group.second,
                        static_cast<long long>(group.bytes));
            for (const uintptr_t address : group.stack)
                if (address)
                    test::PrintCodeAddress(address - 1);
            std::fflush(stdout);
        }
    std::fflush(stdout);
}

bool InTheWorld()
{
    return HasSceneMgr() && GetSceneMgr().GetCurrentIndex() == CScene::kGame &&
           test::CScenario::Game().phase == GamePhase::World && !CMessageBoxMgr::GetInstance().IsAnyOpen();
}

void ZoneMoves(benchmark::State& state)
{
    test::CScenario game;
    if (game.Start() != StartFailure::None)
    {
        state.SkipWithError("the client did not start");
        return;
    }
    // Every object that the client makes after its device.
    test::TrackDeviceObjects(BaseGraphicsLayer::GetDevice());
    game.ReachWorld();
    game.Server().SetRecording(false);
    // Every zone entry adds lines to the chat window, which keeps its last lines and their textures. Full from here
    // on, each new line takes the place of an older one, and one at least as long.
    if (CChatDlg* chat = GetChatDlg())
        while (chat->GetHistory().size() < CChatDlg::kHistoryLimit)
            chat->AddMessage(std::string(CChatHistoryRecord::kTextCapacity, 'x'), 0, ChatType::kInfo);
    if (!game.StepUntil(InTheWorld))
    {
        state.SkipWithError("the world did not come");
        return;
    }
    std::array<Holdings, kZones.size() + 1> after{};
    test::Census firstReturn;
    for (auto _ : state)
    {
        game.Step(kSettleFrames);
        if (!game.StepUntil(NoNoticeOnShow))
        {
            state.SkipWithError("a notice stayed on show");
            return;
        }
        after[0] = Measure();
        Print("in the world", after[0]);
        for (size_t move = 0; move < kZones.size(); ++move)
        {
            const int zone = kZones[move];
            const std::string name = "Zone" + std::to_string(zone);
            if (!SendCharMoveZone(GameLink(), static_cast<uint8_t>(zone), 0, CVector3{}) ||
                !game.StepUntil([&] { return CSceneLayer::ZoneName == name && InTheWorld(); }))
            {
                state.SkipWithError(("the move to " + name + " did not end in the world").c_str());
                return;
            }
            game.Step(kSettleFrames);
            if (!game.StepUntil(NoNoticeOnShow))
            {
                state.SkipWithError("a notice stayed on show");
                return;
            }
            after[move + 1] = Measure();
            char label[32];
            std::snprintf(label, sizeof label, "move %zu, zone %d", move + 1, zone);
            Print(label, after[move + 1]);
            if (move == 1)
                firstReturn = test::TakeDeviceCensus();
        }
    }
    PrintGrowth(firstReturn, test::TakeDeviceCensus());
    const Holdings& first = after[1];
    const Holdings& again = after[5];
    state.counters["worldWorkingSetMiB"] = after[0].workingSet;
    state.counters["worldClientHeapMiB"] = after[0].clientHeap;
    state.counters["worldDeviceMiB"] = after[0].deviceObjects;
    state.counters["heapGrowth"] = again.clientHeap / first.clientHeap;
    state.counters["deviceGrowth"] = again.deviceObjects / first.deviceObjects;
    // The process's own figures grow while zones are seen for the first time: held flat once every zone was seen.
    const Holdings& seen = after[4];
    const Holdings& last = after[6];
    state.counters["workingSetGrowth"] = last.workingSet / seen.workingSet;
    state.counters["privateGrowth"] = last.privateBytes / seen.privateBytes;
}

BENCHMARK(ZoneMoves)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

const bench::Target kHeapFlat("The client's live heap after the fifth zone move against after the first, into the same "
                              "zone",
                              bench::Counter("ZoneMoves", "heapGrowth"), 1.005);
const bench::Target kDeviceFlat("The bytes of the client's device objects after the fifth zone move against after the "
                                "first, into the same zone",
                                bench::Counter("ZoneMoves", "deviceGrowth"), 1.002);
const bench::Target kWorkingSetFlat("The process's working set after the sixth zone move against after the fourth, "
                                    "into the same zone with every zone seen",
                                    bench::Counter("ZoneMoves", "workingSetGrowth"), 1.02);
const bench::Target kPrivateFlat("The process's private bytes after the sixth zone move against after the fourth, "
                                 "into the same zone with every zone seen",
                                 bench::Counter("ZoneMoves", "privateGrowth"), 1.02);
} // namespace
