#include "benchmarks/crowd/AllocationStacks.h"

#include "common/platform/Win32.h"
#include "tests/support/windows/CrashReport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <span>

namespace
{
/// Deep enough to pass the standard library's own calls and reach the game's code that asked.
constexpr int kDepth = 20;
/// The innermost calls of each, which are enough to tell the stacks apart.
constexpr size_t kPrintedDepth = 12;
constexpr size_t kSlots = 4096;

struct Entry
{
    std::array<void*, kDepth> stack{};
    ULONG hash = 0;
    int64_t count = 0;
};

/// Open addressing on the hash that the capture gives; a full table counts the rest apart.
std::array<Entry, kSlots> g_entries;
size_t g_used = 0;
int64_t g_untallied = 0;
} // namespace

namespace bench
{
void TallyAllocatingStack()
{
    Entry found;
    // This function, the observer and operator new are the innermost calls.
    const USHORT depth = RtlCaptureStackBackTrace(3, kDepth, found.stack.data(), &found.hash);
    std::fill(found.stack.begin() + depth, found.stack.end(), nullptr);
    for (size_t at = found.hash % kSlots, probes = 0; probes < kSlots; at = (at + 1) % kSlots, ++probes)
    {
        Entry& entry = g_entries[at];
        if (entry.count == 0)
        {
            if (g_used >= kSlots / 4 * 3)
                break;
            entry = found;
            entry.count = 1;
            ++g_used;
            return;
        }
        if (entry.hash == found.hash && entry.stack == found.stack)
        {
            ++entry.count;
            return;
        }
    }
    ++g_untallied;
}

void PrintAllocatingStacks(int groups, double frames)
{
    std::array<size_t, kSlots> order;
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [](size_t a, size_t b) { return g_entries[a].count > g_entries[b].count; });
    std::printf("Heap allocations a frame by the stack that made them, of %zu stacks:\n", g_used);
    for (int group = 0; group < groups && g_entries[order[group]].count > 0; ++group)
    {
        const Entry& entry = g_entries[order[group]];
        std::printf("  %.2f a frame, made at\n", static_cast<double>(entry.count) / frames);
        std::fflush(stdout);
        for (void* address : std::span(entry.stack).first(kPrintedDepth))
            if (address)
                test::PrintCodeAddress(reinterpret_cast<uintptr_t>(address) - 1);
    }
    if (g_untallied > 0)
        std::printf("  %.2f a frame from stacks that the table had no room for\n",
                    static_cast<double>(g_untallied) / frames);
    std::fflush(stdout);
}
} // namespace bench
