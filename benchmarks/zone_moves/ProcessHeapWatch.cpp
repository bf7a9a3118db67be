/*
 * Puts wrappers in place of the heap functions that modules import, keeps a table of the blocks
 * taken from the process's heap during a watch, and reports what is left at the end. Starting
 * finds the real functions, commits room for two hash tables and only then installs the wrappers,
 * which call the real functions and update the tables under one lock. A block freed without an
 * entry is tallied by size in the second table. Ending removes the wrappers, sums both tables by
 * call stack and by size, prints them and releases the room; without a running watch it returns at
 * once.
 */
#include "benchmarks/zone_moves/ProcessHeapWatch.h"

#include "benchmarks/support/ImportPatch.h"
#include "common/platform/Handles.h"
#include "common/platform/Win32.h"
#include "tests/support/windows/CrashReport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace bench
{
namespace
{
constexpr size_t kDepth = 7;

/// A block in use, by its address; an address of 1 marks a block freed, so that the search for a later one goes past.
struct Block
{
    uintptr_t address = 0;
    size_t size = 0;
    std::array<uintptr_t, kDepth> stack{};
};

constexpr uintptr_t kFreed = 1;
// A power of two whose exponent, 17, is repeated in the shift in `Slot`; change both together, or
// slots fall outside the table or leave part of it unused.
constexpr size_t kBlocks = size_t{1} << 17;

/// The blocks from before the watch that were freed during it, by size: what the moves gave back, against what they
/// made.
struct FreedSize
{
    size_t size = 0;
    int64_t count = 0;
};
// Its exponent, 14, is repeated in the shift in `NoteFreedBefore` in the same way.
constexpr size_t kSizes = size_t{1} << 14;

using Allocate = void*(WINAPI*)(HANDLE, ULONG, SIZE_T);
using Free = BOOLEAN(WINAPI*)(HANDLE, ULONG, void*);
using Reallocate = void*(WINAPI*)(HANDLE, ULONG, void*, SIZE_T);
using Size = SIZE_T(WINAPI*)(HANDLE, ULONG, const void*);
// The real functions, which the wrappers call; they must be set before the patch is made.
Allocate g_allocate = nullptr;
Free g_free = nullptr;
Reallocate g_reallocate = nullptr;
Size g_size = nullptr;

HANDLE g_heap = nullptr;
Block* g_blocks = nullptr;
FreedSize* g_freed = nullptr;
// Blocks that found no slot in a full table; they are missing from the sums, and their number is
// printed at the end.
size_t g_overflow = 0;
// Guards both tables and the overflow count. It is not recursive, so nothing done while holding it
// may use the watched heap.
SRWLOCK g_lock = SRWLOCK_INIT;
// Holds a value only while a watch runs, which is how the end knows whether there is anything to
// report.
std::optional<CImportPatch> g_patch;

size_t Slot(uintptr_t address)
{
    // The low four bits are dropped because heap blocks are 16-byte aligned in a 64-bit process.
    // The product wraps at 64 bits and its top 17 bits are the slot: address 0x10 gives 0x13C6E,
    // or 81006, below the 131072 slots.
    return (address >> 4) * 0x9E3779B97F4A7C15ull >> (64 - 17);
}

void Note(void* address, size_t size)
{
    if (!address)
        return;
    Block block{.address = reinterpret_cast<uintptr_t>(address), .size = size};
    // Skips this function and its wrapper, as long as neither is inlined, so that the first
    // address is in the code that asked. Entries beyond a short stack stay zero, and printing
    // passes over them.
    RtlCaptureStackBackTrace(2, kDepth, reinterpret_cast<void**>(block.stack.data()), nullptr);
    AcquireSRWLockExclusive(&g_lock);
    size_t at = Slot(block.address);
    size_t probes = 0;
    // Stops at a slot never used (0), one freed (1) or one that already holds this address, which
    // is then overwritten. Going round the whole table leaves `probes` above `kBlocks`, and the
    // block is counted as overflow.
    while (g_blocks[at].address > kFreed && g_blocks[at].address != block.address && probes++ < kBlocks)
        at = (at + 1) % kBlocks;
    if (probes < kBlocks)
        g_blocks[at] = block;
    else
        ++g_overflow;
    ReleaseSRWLockExclusive(&g_lock);
}

// Called with the lock held. A count of zero marks an empty slot, and a size that finds the table
// full is dropped.
void NoteFreedBefore(size_t size)
{
    size_t at = size * 0x9E3779B97F4A7C15ull >> (64 - 14);
    for (size_t probes = 0; probes < kSizes; ++probes, at = (at + 1) % kSizes)
        if (g_freed[at].count == 0 || g_freed[at].size == size)
        {
            g_freed[at].size = size;
            ++g_freed[at].count;
            return;
        }
}

/// Called before the block is freed, so that the size of one from before the watch can still be asked.
void Forget(HANDLE heap, void* address)
{
    if (!address)
        return;
    const size_t size = g_size(heap, 0, address);
    const auto key = reinterpret_cast<uintptr_t>(address);
    AcquireSRWLockExclusive(&g_lock);
    size_t at = Slot(key);
    bool found = false;
    // Only an address of 0 ends the search early. Writing 0 instead of `kFreed` here would cut off
    // blocks that had been pushed past this slot by a collision.
    for (size_t probes = 0; g_blocks[at].address != 0 && probes < kBlocks; ++probes, at = (at + 1) % kBlocks)
        if (g_blocks[at].address == key)
        {
            g_blocks[at].address = kFreed;
            found = true;
            break;
        }
    // `RtlSizeHeap` returns -1 when it fails, and such a block is left out of the tally.
    if (!found && size != static_cast<SIZE_T>(-1))
        NoteFreedBefore(size);
    ReleaseSRWLockExclusive(&g_lock);
}

// A library whose heap functions call the system's through its imports notes a block twice, in the same entry.
bool Watched(HANDLE heap)
{
    return heap == g_heap;
}

void* WINAPI WatchedAllocate(HANDLE heap, ULONG flags, SIZE_T size)
{
    const bool watched = Watched(heap);
    void* block = g_allocate(heap, flags, size);
    if (watched)
        Note(block, size);
    return block;
}

BOOLEAN WINAPI WatchedFree(HANDLE heap, ULONG flags, void* block)
{
    const bool watched = Watched(heap);
    // Before the real free, since afterwards another thread could be given the same address and
    // note it, and this call would then erase the new entry.
    if (watched)
        Forget(heap, block);
    const BOOLEAN freed = g_free(heap, flags, block);
    return freed;
}

// Counts as a free and a new block, even if the address stays. A block of 100 bytes from before
// the watch that grows to 200 gives one freed of 100 and one made of 200.
void* WINAPI WatchedReallocate(HANDLE heap, ULONG flags, void* block, SIZE_T size)
{
    const bool watched = Watched(heap);
    if (watched)
        Forget(heap, block);
    void* moved = g_reallocate(heap, flags, block, size);
    if (watched && moved)
        Note(moved, size);
    return moved;
}

struct Group
{
    int64_t count = 0;
    int64_t bytes = 0;
};
} // namespace

void StartProcessHeapWatch()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    // Taken from the library's exports, not from an import table that the patch changes, so the
    // wrappers do not call themselves.
    g_allocate = FindExport<Allocate>(ntdll, "RtlAllocateHeap");
    g_free = FindExport<Free>(ntdll, "RtlFreeHeap");
    g_reallocate = FindExport<Reallocate>(ntdll, "RtlReAllocateHeap");
    g_size = FindExport<Size>(ntdll, "RtlSizeHeap");
    if (!g_allocate || !g_free || !g_reallocate || !g_size)
        return;
    g_heap = GetProcessHeap();
    g_overflow = 0;
    // Pages straight from the system, so the tables take nothing from the heap being watched. They
    // arrive zeroed, which both tables read as empty.
    g_blocks = static_cast<Block*>(VirtualAlloc(nullptr, kBlocks * sizeof(Block) + kSizes * sizeof(FreedSize),
                                                MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!g_blocks)
        return;
    g_freed = reinterpret_cast<FreedSize*>(g_blocks + kBlocks);
    // The kernel's heap functions are the system library's own under other names.
    g_patch.emplace(
        std::vector<CImportPatch::Replacement>{{"HeapAlloc", reinterpret_cast<void*>(&WatchedAllocate)},
                                               {"RtlAllocateHeap", reinterpret_cast<void*>(&WatchedAllocate)},
                                               {"HeapFree", reinterpret_cast<void*>(&WatchedFree)},
                                               {"RtlFreeHeap", reinterpret_cast<void*>(&WatchedFree)},
                                               {"HeapReAlloc", reinterpret_cast<void*>(&WatchedReallocate)},
                                               {"RtlReAllocateHeap", reinterpret_cast<void*>(&WatchedReallocate)}},
        ntdll);
}

void EndProcessHeapWatch(size_t groups)
{
    if (!g_patch)
        return;
    // Comes first, so that the maps and vectors built below are not noted in the tables they are
    // read from.
    g_patch.reset();
    std::map<std::array<uintptr_t, kDepth>, Group> byStack;
    // By size: the blocks made and still in use, and those from before that were freed.
    std::map<size_t, std::pair<int64_t, int64_t>> bySize;
    int64_t bytes = 0;
    int64_t count = 0;
    for (size_t i = 0; i < kBlocks; ++i)
        if (g_blocks[i].address > kFreed)
        {
            Group& group = byStack[g_blocks[i].stack];
            ++group.count;
            group.bytes += static_cast<int64_t>(g_blocks[i].size);
            bytes += static_cast<int64_t>(g_blocks[i].size);
            ++count;
            ++bySize[g_blocks[i].size].first;
        }
    int64_t freedBytes = 0;
    for (size_t i = 0; i < kSizes; ++i)
        if (g_freed[i].count > 0)
        {
            bySize[g_freed[i].size].second += g_freed[i].count;
            freedBytes += g_freed[i].count * static_cast<int64_t>(g_freed[i].size);
        }
    std::vector<std::pair<size_t, int64_t>> growth;
    // Sizes whose made and freed counts cancel out are dropped. With 3 blocks of 1024 bytes made
    // and 5 freed, the entry is -2 and ranks by 2048 bytes, ahead of +10 of 100 bytes.
    for (const auto& [size, counts] : bySize)
        if (counts.first != counts.second)
            growth.emplace_back(size, counts.first - counts.second);
    const auto grownBytes = [](const std::pair<size_t, int64_t>& g) {
        return std::abs(g.second * static_cast<int64_t>(g.first));
    };
    std::ranges::sort(growth, [&](const auto& a, const auto& b) { return grownBytes(a) > grownBytes(b); });
    std::printf("  blocks of the process's heap from before the fifth move that were freed in the fifth and sixth: "
                "%.3f MiB; blocks made less blocks freed, by size, the most bytes first:",
                static_cast<double>(freedBytes) / (1 << 20));
    for (size_t i = 0; i < growth.size() && i < 16; ++i)
        std::printf(" %zu bytes %+lld,", growth[i].first, static_cast<long long>(growth[i].second));
    std::printf("\n");
    // Where a block of each of the sizes that grew most was asked.
    for (size_t i = 0; i < growth.size() && i < 6; ++i)
    {
        // A size that shrank has no new block to show, but still takes one of the six places.
        if (growth[i].second <= 0)
            continue;
        for (size_t b = 0; b < kBlocks; ++b)
            if (g_blocks[b].address > kFreed && g_blocks[b].size == growth[i].first)
            {
                std::printf("  a block of %zu bytes asked at\n", growth[i].first);
                // These are return addresses, so one less falls inside the call itself and not on
                // whatever follows it.
                for (const uintptr_t address : g_blocks[b].stack)
                    if (address)
                        test::PrintCodeAddress(address - 1);
                break;
            }
    }
    // Only after the search above, which still reads the blocks; `byStack` has its own copies of
    // the stacks.
    VirtualFree(g_blocks, 0, MEM_RELEASE);
    g_blocks = nullptr;
    g_freed = nullptr;
    // Points at the map's keys, which stay in place because the map is not changed any more.
    std::vector<std::pair<const std::array<uintptr_t, kDepth>*, Group>> order;
    for (const auto& [stack, group] : byStack)
        order.emplace_back(&stack, group);
    std::ranges::sort(order, [](const auto& a, const auto& b) { return a.second.bytes > b.second.bytes; });
    std::printf("  blocks asked of the process's heap in the fifth and sixth moves and in use after them: %lld, %.3f "
                "MiB, %zu not noted; by where they were asked:\n",
                static_cast<long long>(count), static_cast<double>(bytes) / (1 << 20), g_overflow);
    for (size_t i = 0; i < order.size() && i < groups; ++i)
    {
        std::printf("  %lld blocks, %lld bytes, asked at\n", static_cast<long long>(order[i].second.count),
                    static_cast<long long>(order[i].second.bytes));
        for (const uintptr_t address : *order[i].first)
            if (address)
                test::PrintCodeAddress(address - 1);
    }
    std::fflush(stdout);
}
} // namespace bench
