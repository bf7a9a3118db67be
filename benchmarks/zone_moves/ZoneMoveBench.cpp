// What the process holds in the world and after each of several zone moves: its working set and private bytes, the
// client's own heap and the storage of the device objects that the client made (textures, surfaces, vertex and index
// buffers, as the device describes each).
//
// The zones go 1, 8, 1, 9, 1, 8, 1. What the client owns must be flat from the first move on: the fifth move enters
// the zone of the first again, with the same view, so the figures after it are measured against those after the
// first. What the process holds beyond the client's heap and its device objects is Wine's, the libraries' and the
// software renderer's; it is shown beside them, and it grows while a zone is seen for the first time, so it is
// measured after the sixth move against after the fourth, when every zone was seen once.
//
// The private bytes are shown by what holds them: each heap's committed room beside the blocks in use in it, the
// thread stacks, and the regions reserved otherwise, by the module that reserved them. A heap keeps the room of the
// blocks freed in it, so the room can grow over the moves while the blocks in use stay flat: the blocks are held flat,
// and the room is shown with the large blocks asked for in a move, which are what a heap finds no room for among the
// others.

#include "benchmarks/support/Target.h"
#include "benchmarks/zone_moves/AddressSpace.h"
#include "benchmarks/zone_moves/ProcessHeapWatch.h"
#include "client/core/GameData.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/world/SceneLayer.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/notice/NoticeMgr.h"
#include "client/ui/notice/NoticeView.h"
#include "common/platform/PageBlocks.h"
#include "tests/support/graphics/DeviceCounts.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/scenario/Scenario.h"
#include "tests/support/windows/CrashReport.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace
{
constexpr double kMiB = 1 << 20;
constexpr std::array<int, 6> kZones{8, 1, 9, 1, 8, 1};
/// Frames in each zone before the count: the view's models, the ground's cells and the effects come over them.
constexpr int kSettleFrames = 300;
/// What a frame makes, it makes as it is updated or as it is drawn first; drawing each one would only make the seven
/// zone entries' thousands of frames take the software renderer's time, which on a busy machine comes to the better
/// part of an hour.
constexpr int kDrawEvery = 10;
/// The groups of blocks of the process's heap, by where they were asked, printed after the sixth move.
constexpr size_t kHeapGroupsShown = 12;

/// A tip comes every minute and stays for half of one, and its lines take as many string textures as their width
/// needs: the count is taken with none on show. The ambience plays one of its region's one-shots every few seconds,
/// drawn at random, and the flat sounds that were asked for stay loaded up to their cap: which of them are held at a
/// count is chance, not the moves (the anvil's wave file, 70.6 KB, came before the first move in one run and after
/// the second in another). The count waits for a moment when no flat sound plays but the heartbeat's loop, and sets
/// the idle ones aside; each loads again when it is next asked for.
bool ReadyToCount()
{
    const size_t playing = CSoundMgr::GetInstance().ForgetIdleSounds();
    return playing <= (CSceneLayer::HeartbeatPlaying ? 1u : 0u) && CNoticeMgr::GetInstance().GetPageCount() == 0 &&
           GetNoticeView().IsEmpty();
}

struct Holdings
{
    double workingSet = 0;
    /// Of the working set, the pages in the process's table of its memory, by kind; the rest lies beneath that table.
    bench::ResidentPages resident;
    /// Committed memory of the process's own, not mapped from a file: its heaps, stacks and the device's storage.
    double privateBytes = 0;
    /// The blocks in use in every heap of the process: the client's, its libraries' and the device's.
    double processHeaps = 0;
    double clientHeap = 0;
    /// The room that the C library's heap, which holds the client's small blocks, has committed.
    double clientHeapRoom = 0;
    /// The room that the process's own heap, which holds the device's copies of the objects, has committed.
    double processHeapRoom = 0;
    /// Of the client heap, the large blocks that have pages of their own, outside every heap.
    page_blocks::Use pageBlocks;
    /// Every block that the process asked for and still uses: those in its heaps and the client's large blocks.
    double allBlocks = 0;
    /// The client's own: its heap's blocks in use, large ones with pages of their own included, and its device objects.
    int64_t clientBlocks = 0;
    int64_t clientBytes = 0;
    /// What this count holds of the client's heap itself, in `parts`: the benchmark's, not the client's.
    int64_t ownBlocks = 0;
    int64_t ownBytes = 0;
    int64_t deviceObjectCount = 0;
    int64_t deviceObjectBytes = 0;
    double deviceObjects = 0;
    /// The private bytes by what holds them.
    bench::PrivateMemory parts;
};

Holdings Measure()
{
    // Taken first, so that what this count keeps is not the client's.
    const test::HeapCounts clientHeap = test::CountHeap();
    Holdings holdings;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory))
        holdings.workingSet = static_cast<double>(memory.WorkingSetSize) / kMiB;
    holdings.resident = bench::TakeResidentPages();
    holdings.parts = bench::TakePrivateMemory();
    const bench::PrivateMemory& parts = holdings.parts;
    holdings.privateBytes = static_cast<double>(parts.heaps + parts.stacks + parts.others) / kMiB;
    holdings.processHeaps = static_cast<double>(parts.heapBlocks) / kMiB;
    holdings.clientBlocks = clientHeap.liveBlocks;
    holdings.clientBytes = clientHeap.liveBytes;
    holdings.clientHeap = static_cast<double>(clientHeap.liveBytes) / kMiB;
    holdings.pageBlocks = page_blocks::CurrentUse();
    holdings.allBlocks = holdings.processHeaps + static_cast<double>(holdings.pageBlocks.bytes) / kMiB;
    for (const bench::HeapUse& heap : parts.eachHeap)
        if (std::string_view(heap.name) == "C runtime")
            holdings.clientHeapRoom += static_cast<double>(heap.committed) / kMiB;
        else if (std::string_view(heap.name) == "process")
            holdings.processHeapRoom += static_cast<double>(heap.committed) / kMiB;
    holdings.deviceObjectBytes = test::DeviceObjectBytes();
    holdings.deviceObjects = static_cast<double>(holdings.deviceObjectBytes) / kMiB;
    for (const test::CensusGroup& group : test::TakeDeviceCensus())
        holdings.deviceObjectCount += group.count;
    const test::HeapCounts held = test::CountHeap();
    holdings.ownBlocks = held.liveBlocks - clientHeap.liveBlocks;
    holdings.ownBytes = held.liveBytes - clientHeap.liveBytes;
    return holdings;
}

/// The counts kept of the earlier moves lie in the client's heap: they are taken out of its figures.
void LeaveOutEarlierCounts(std::span<const Holdings> earlier, Holdings& now)
{
    for (const Holdings& count : earlier)
    {
        now.clientBlocks -= count.ownBlocks;
        now.clientBytes -= count.ownBytes;
    }
    now.clientHeap = static_cast<double>(now.clientBytes) / kMiB;
}

void Print(const char* label, const Holdings& holdings)
{
    const bench::PrivateMemory& parts = holdings.parts;
    std::printf("%-17s working set %6.1f MiB, private %6.1f MiB (heaps %6.1f, stacks %4.1f, others %5.1f), heap blocks "
                "%6.1f MiB, client heap %5.1f MiB in %lld blocks (%lld bytes), device objects %5.1f MiB in %lld "
                "(%lld bytes)\n",
                label, holdings.workingSet, holdings.privateBytes, static_cast<double>(parts.heaps) / kMiB,
                static_cast<double>(parts.stacks) / kMiB, static_cast<double>(parts.others) / kMiB,
                holdings.processHeaps, holdings.clientHeap, static_cast<long long>(holdings.clientBlocks),
                static_cast<long long>(holdings.clientBytes), holdings.deviceObjects,
                static_cast<long long>(holdings.deviceObjectCount), static_cast<long long>(holdings.deviceObjectBytes));
    const bench::ResidentPages& resident = holdings.resident;
    const double tabled =
        static_cast<double>(resident.privateBytes + resident.imageBytes + resident.mappedBytes) / kMiB;
    std::printf("%-17s of the working set, in private memory %.1f MiB, in module images %.1f, in mapped views %.1f, "
                "beneath the table of the process's memory %.1f\n",
                "", static_cast<double>(resident.privateBytes) / kMiB, static_cast<double>(resident.imageBytes) / kMiB,
                static_cast<double>(resident.mappedBytes) / kMiB, holdings.workingSet - tabled);
    std::printf("%-17s of the client heap %zu large blocks, %.2f MiB, with pages of their own\n", "",
                holdings.pageBlocks.blocks, static_cast<double>(holdings.pageBlocks.bytes) / kMiB);
    std::printf("%-17s heaps, committed, in blocks and free (in holes of 64 KiB or more, the largest):", "");
    for (const bench::HeapUse& heap : parts.eachHeap)
        if (heap.committed >= kMiB / 2)
            std::printf(" %s%s %.2f, %.2f and %.2f (%.2f, %.2f) MiB,", heap.name, heap.lowFragmentation ? " (LFH)" : "",
                        static_cast<double>(heap.committed) / kMiB, static_cast<double>(heap.blocks) / kMiB,
                        static_cast<double>(heap.free) / kMiB, static_cast<double>(heap.freeInLargeHoles) / kMiB,
                        static_cast<double>(heap.largestHole) / kMiB);
    std::printf("\n");
    std::fflush(stdout);
}

/// How the regions outside the heaps and stacks changed between two counts, by the module that made them: their bytes,
/// and in brackets the regions made less those given back.
void PrintRegionGrowth(const char* between, const bench::PrivateMemory& earlier, const bench::PrivateMemory& later)
{
    std::map<std::string, std::pair<int64_t, int>> byMaker;
    const auto add = [&](const bench::Allocation& allocation, int64_t change, int regionsChange) {
        auto& [bytes, regions] = byMaker[*allocation.maker ? allocation.maker : "unwatched"];
        bytes += change;
        regions += regionsChange;
    };
    for (const auto& [base, allocation] : later.allocations)
    {
        const auto before = earlier.allocations.find(base);
        const bool isNew = before == earlier.allocations.end();
        const int64_t change = allocation.committed - (isNew ? 0 : before->second.committed);
        if (change != 0)
            add(allocation, change, isNew ? 1 : 0);
    }
    for (const auto& [base, allocation] : earlier.allocations)
        if (!later.allocations.contains(base))
            add(allocation, -allocation.committed, -1);
    std::printf("  regions outside the heaps and stacks, %s, by maker:", between);
    for (const auto& [maker, change] : byMaker)
        std::printf(" %s %+.2f MiB (%+d),", maker.c_str(), static_cast<double>(change.first) / kMiB, change.second);
    std::printf("\n");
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

/// What a move makes again: what the device's heap must find room for among what the earlier moves left.
void PrintMade(test::Census made)
{
    std::ranges::sort(made, [](const test::CensusGroup& a, const test::CensusGroup& b) { return a.bytes > b.bytes; });
    int64_t bytes = 0;
    for (const test::CensusGroup& group : made)
        bytes += group.bytes;
    std::printf("  device objects made in the fifth move and alive after it: %.2f MiB; by where they were made:\n",
                static_cast<double>(bytes) / kMiB);
    for (size_t i = 0; i < made.size() && i < 25; ++i)
    {
        const test::CensusGroup& group = made[i];
        std::printf("  %lld %s (%u, %u), %.2f MiB\n", static_cast<long long>(group.count), group.kind, group.first,
                    group.second, static_cast<double>(group.bytes) / kMiB);
        for (size_t at = 0; at < 7; ++at)
            if (group.stack[at])
                test::PrintCodeAddress(group.stack[at] - 1);
    }
    std::fflush(stdout);
}

struct LargeBlock
{
    size_t size = 0;
    std::array<uintptr_t, 6> stack{};
};

/// The large blocks asked of the client's heap while a zone move runs, freed or not: the heap keeps the room of a block
/// that it could not fit among the others after it is freed.
class CLargeBlocks
{
public:
    static constexpr size_t kLarge = 64 * 1024;

    static void Start()
    {
        s_count = 0;
        s_bytes = 0;
        test::ObserveAllocations(&Observe);
    }

    static void Stop() { test::ObserveAllocations(nullptr); }

    /// The blocks grouped by where they were asked, the most bytes first.
    static void Print()
    {
        std::printf("  %lld blocks of %zu KiB or more asked of the client's heap in the fifth move, %.1f MiB in all; "
                    "by where they were asked:\n",
                    static_cast<long long>(s_count.load()), kLarge / 1024, static_cast<double>(s_bytes.load()) / kMiB);
        struct Group
        {
            int64_t count = 0;
            int64_t bytes = 0;
            size_t smallest = SIZE_MAX;
            size_t largest = 0;
            const LargeBlock* first = nullptr;
        };
        std::map<std::array<uintptr_t, kGroupDepth>, Group> groups;
        const size_t kept = std::min<size_t>(static_cast<size_t>(s_count.load()), s_kept.size());
        for (size_t i = 0; i < kept; ++i)
        {
            std::array<uintptr_t, kGroupDepth> key{};
            std::copy_n(s_kept[i].stack.begin(), kGroupDepth, key.begin());
            Group& group = groups[key];
            ++group.count;
            group.bytes += static_cast<int64_t>(s_kept[i].size);
            group.smallest = std::min(group.smallest, s_kept[i].size);
            group.largest = std::max(group.largest, s_kept[i].size);
            if (!group.first)
                group.first = &s_kept[i];
        }
        std::vector<const Group*> order;
        for (const auto& [key, group] : groups)
            order.push_back(&group);
        std::ranges::sort(order, [](const Group* a, const Group* b) { return a->bytes > b->bytes; });
        for (const Group* group : order)
        {
            std::printf("  %lld blocks, %.2f MiB, of %zu to %zu KiB, asked at\n", static_cast<long long>(group->count),
                        static_cast<double>(group->bytes) / kMiB, group->smallest / 1024, group->largest / 1024);
            for (const uintptr_t address : group->first->stack)
                if (address)
                    test::PrintCodeAddress(address - 1);
        }
        std::fflush(stdout);
    }

private:
    static void Observe(size_t size)
    {
        if (size < kLarge)
            return;
        const int64_t index = s_count++;
        s_bytes += static_cast<int64_t>(size);
        if (index >= static_cast<int64_t>(s_kept.size()))
            return;
        LargeBlock& block = s_kept[static_cast<size_t>(index)];
        block.size = size;
        RtlCaptureStackBackTrace(3, static_cast<DWORD>(block.stack.size()),
                                 reinterpret_cast<void**>(block.stack.data()), nullptr);
    }

    static inline std::atomic<int64_t> s_count = 0;
    static inline std::atomic<int64_t> s_bytes = 0;
    static constexpr size_t kGroupDepth = 3;
    static inline std::array<LargeBlock, 1024> s_kept{};
};

bool InTheWorld()
{
    return HasSceneMgr() && GetSceneMgr().GetCurrentIndex() == CScene::kGame &&
           test::CScenario::Game().phase == GamePhase::World && !CMessageBoxMgr::GetInstance().IsAnyOpen();
}

/// The time that the moves have taken so far, and their frames, with each count: a run that ends early shows where.
class CProgress
{
public:
    void Print(const char* label, int64_t frames) const
    {
        std::printf("%-17s after %.0f s and %lld frames\n", label,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(),
                    static_cast<long long>(frames));
        std::fflush(stdout);
    }

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

void ZoneMoves(benchmark::State& state)
{
    const CProgress progress;
    test::CScenario game({.drawEvery = kDrawEvery});
    if (game.Start() != StartFailure::None)
    {
        state.SkipWithError("the client did not start");
        return;
    }
    // Every object that the client makes after its device, and every region that the modules loaded by then reserve.
    const test::CDeviceObjectTracking tracking(BaseGraphicsLayer::GetDevice());
    bench::WatchAllocations();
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
    uint64_t madeBefore = 0;
    uint64_t madeInFifth = 0;
    for (auto _ : state)
    {
        game.Step(kSettleFrames);
        if (!game.StepUntil(ReadyToCount))
        {
            state.SkipWithError("a notice stayed on show, or a flat sound played on");
            return;
        }
        after[0] = Measure();
        progress.Print("in the world", game.FrameCount());
        Print("in the world", after[0]);
        for (size_t move = 0; move < kZones.size(); ++move)
        {
            const int zone = kZones[move];
            if (move == 4)
            {
                CLargeBlocks::Start();
                madeBefore = test::DeviceObjectsMade();
            }
            const std::string name = "Zone" + std::to_string(zone);
            if (!SendCharMoveZone(GameLink(), static_cast<uint8_t>(zone), 0, CVector3{}) ||
                !game.StepUntil([&] { return CSceneLayer::ZoneName == name && InTheWorld(); }))
            {
                state.SkipWithError(("the move to " + name + " did not end in the world").c_str());
                return;
            }
            game.Step(kSettleFrames);
            if (move == 4)
            {
                CLargeBlocks::Stop();
                madeInFifth = test::DeviceObjectsMade() - madeBefore;
            }
            if (!game.StepUntil(ReadyToCount))
            {
                state.SkipWithError("a notice stayed on show, or a flat sound played on");
                return;
            }
            if (move == 5)
                bench::EndProcessHeapWatch(kHeapGroupsShown);
            after[move + 1] = Measure();
            LeaveOutEarlierCounts(std::span(after).first(move + 1), after[move + 1]);
            if (move == 3)
                bench::StartProcessHeapWatch();
            char label[32];
            std::snprintf(label, sizeof label, "move %zu, zone %d", move + 1, zone);
            progress.Print(label, game.FrameCount());
            Print(label, after[move + 1]);
            if (move == 4)
                PrintMade(test::TakeDeviceCensus(madeBefore));
            if (move == 1)
                firstReturn = test::TakeDeviceCensus();
        }
    }
    PrintGrowth(firstReturn, test::TakeDeviceCensus());
    CLargeBlocks::Print();
    PrintRegionGrowth("from the first move to the fifth", after[1].parts, after[5].parts);
    PrintRegionGrowth("from the fourth move to the sixth", after[4].parts, after[6].parts);
    const Holdings& first = after[1];
    const Holdings& again = after[5];
    // Flat figures show that a zone's holdings go with it only where the moves loaded a zone and something was counted.
    if (madeInFifth == 0 || first.clientHeap <= 0 || first.deviceObjects <= 0 || first.processHeaps <= 0)
    {
        state.SkipWithError("the fifth zone move made no device object, or the holdings were not counted");
        return;
    }
    state.counters["worldWorkingSetMiB"] = after[0].workingSet;
    state.counters["worldClientHeapMiB"] = after[0].clientHeap;
    state.counters["worldDeviceMiB"] = after[0].deviceObjects;
    state.counters["heapBlocksGrowth"] = again.allBlocks / first.allBlocks;
    state.counters["heapRoomGrowthMiB"] = again.clientHeapRoom - first.clientHeapRoom;
    // The moves from the first to the fifth: four, which end where they began.
    constexpr double kMovesBetween = 4;
    const int64_t ownedGrowth =
        again.clientBytes + again.deviceObjectBytes - first.clientBytes - first.deviceObjectBytes;
    const double privateGrowth = (after[6].privateBytes - after[4].privateBytes) * kMiB;
    std::printf("What the client owns, from the first move to the fifth: heap %+lld bytes in %+lld blocks, device "
                "objects %+lld bytes in %+lld, %+.1f KiB a move; the process's private bytes from the fourth move to "
                "the sixth %+.1f KiB a move\n",
                static_cast<long long>(again.clientBytes - first.clientBytes),
                static_cast<long long>(again.clientBlocks - first.clientBlocks),
                static_cast<long long>(again.deviceObjectBytes - first.deviceObjectBytes),
                static_cast<long long>(again.deviceObjectCount - first.deviceObjectCount),
                static_cast<double>(ownedGrowth) / kMovesBetween / 1024, privateGrowth / 2 / 1024);
    state.counters["ownedGrowthKiBPerMove"] = static_cast<double>(ownedGrowth) / kMovesBetween / 1024;
    state.counters["deviceObjectCountGrowth"] = static_cast<double>(again.deviceObjectCount - first.deviceObjectCount);
    // The process's own figures grow while zones are seen for the first time: held flat once every zone was seen.
    const Holdings& seen = after[4];
    const Holdings& last = after[6];
    state.counters["privateWorkingSetGrowth"] =
        static_cast<double>(last.resident.privateBytes) / static_cast<double>(seen.resident.privateBytes);
    state.counters["privateGrowth"] = last.privateBytes / seen.privateBytes;
    // Reported, not held: the device keeps its copy of each texture and buffer in the process's heap, where a zone's
    // objects freed among those that stay leave holes that the next zone's, of other sizes, do not fill. The process's
    // private bytes, held below, take it in.
    state.counters["processHeapRoomGrowthMiB"] = last.processHeapRoom - seen.processHeapRoom;
}

BENCHMARK(ZoneMoves)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// What the client owns, its heap's blocks, its large blocks with pages of their own and the storage of its device
// objects, is held a move, so that a leak of one texture or mesh a move breaks it: the zones' smallest textures take
// 5.3 KiB and their smallest vertex buffers 7.7 KiB. The moves leave the client message blocks and cache entries, with
// the benchmark's own records of the address space: 1.7 to 4.8 KiB a move. The flat sounds that the ambience's random
// one-shots left loaded are set aside before each count (`ReadyToCount`): kept, the anvil's 70.6 KB came to 19.1 KiB a
// move in a run where it was first drawn after the first count. A texture or buffer that stays is counted as well,
// whatever its size. The process's private bytes grow by about 0.6 MiB a move besides, in the heaps and regions of the
// system's libraries and the renderer.
const bench::Target kOwnedFlat("What the client owns, its heap's blocks and large blocks and its device objects' "
                               "storage, after the fifth zone move less after the first, into the same zone, the flat "
                               "sounds that no longer play set aside before both, a move, in KiB",
                               bench::Counter("ZoneMoves", "ownedGrowthKiBPerMove"), 8);
const bench::Target kDeviceObjectsFlat("The client's device objects after the fifth zone move less after the first, "
                                       "into the same zone",
                                       bench::Counter("ZoneMoves", "deviceObjectCountGrowth"), 0);
// The client's large blocks lie outside every heap, in pages of their own, so a leak of them would not show in the
// heaps' blocks alone: they are counted with them.
const bench::Target kHeapBlocksFlat("The blocks in use in every heap of the process, the device's and the libraries' "
                                    "too, and the client's large blocks with pages of their own, after the fifth zone "
                                    "move against after the first, into the same zone",
                                    bench::Counter("ZoneMoves", "heapBlocksGrowth"), 1.005);
// Large blocks freed among the small ones left holes that the heap kept committed, and its room grew with every move.
const bench::Target kHeapRoomFlat("The room that the heap of the client's small blocks commits, after the fifth zone "
                                  "move less after the first, into the same zone, in MiB",
                                  bench::Counter("ZoneMoves", "heapRoomGrowthMiB"), 1);
// The working set counts pages that are not the process's to hold: under Wine, beneath the table of the process's
// memory, the system's own libraries and the software renderer allocate and free by themselves, and what they hold
// rises and falls by tens of MiB between two counts of the same scene. Those pages are printed with the counts and
// left out here, as are the pages of module images and mapped files, which the system drops and reads back as the
// machine needs memory. What the client makes, its heaps, the device's storage of its objects and any region that it
// reserves, is in its private memory.
const bench::Target kWorkingSetFlat("The pages of the process's private memory in its working set after the sixth "
                                    "zone move against after the fourth, into the same zone with every zone seen; the "
                                    "pages of modules, mapped files and the system's own libraries left out",
                                    bench::Counter("ZoneMoves", "privateWorkingSetGrowth"), 1.02);
const bench::Target kPrivateFlat("The process's private bytes after the sixth zone move against after the fourth, "
                                 "into the same zone with every zone seen",
                                 bench::Counter("ZoneMoves", "privateGrowth"), 1.02);
} // namespace
