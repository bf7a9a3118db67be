#include "common/platform/PageBlocks.h"
#include "common/platform/Win32.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
MEMORY_BASIC_INFORMATION RegionAt(const void* address)
{
    MEMORY_BASIC_INFORMATION region{};
    VirtualQuery(address, &region, sizeof region);
    return region;
}

/// The room that the C library's heap, behind every small block, has committed.
int64_t CommittedHeapRoom()
{
    const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    int64_t committed = 0;
    if (!HeapLock(heap))
        return -1;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
        if ((entry.wFlags & PROCESS_HEAP_REGION) != 0)
            committed += entry.Region.dwCommittedSize;
    HeapUnlock(heap);
    return committed;
}
} // namespace

TEST(PageBlocks, ALargeBlockHasPagesOfItsOwnThatGoBackWhenFreed)
{
    constexpr size_t kSize = 200 * 1024 + 5;
    void* block = page_blocks::Allocate(kSize);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    EXPECT_EQ(page_blocks::SizeOf(block), kSize);
    std::memset(block, 0x5A, kSize);
    const MEMORY_BASIC_INFORMATION region = RegionAt(block);
    EXPECT_EQ(region.State, static_cast<DWORD>(MEM_COMMIT));
    EXPECT_EQ(region.Type, static_cast<DWORD>(MEM_PRIVATE));
    EXPECT_GE(static_cast<const char*>(region.AllocationBase) + region.RegionSize,
              static_cast<const char*>(block) + kSize);

    page_blocks::Free(block);
    EXPECT_EQ(RegionAt(block).State, static_cast<DWORD>(MEM_FREE));
    EXPECT_EQ(page_blocks::SizeOf(block), 0u);
}

TEST(PageBlocks, OnlyItsOwnBlocksAreTakenForOnes)
{
    // A region of its own whose address is where a block would lie in it.
    void* region = VirtualAlloc(nullptr, 64 * 1024, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(region, nullptr);
    void* lookalike = static_cast<char*>(region) + 16;
    std::memset(region, 0xFF, 64);
    EXPECT_EQ(page_blocks::SizeOf(lookalike), 0u);
    page_blocks::Free(lookalike);
    EXPECT_EQ(RegionAt(region).State, static_cast<DWORD>(MEM_COMMIT));
    VirtualFree(region, 0, MEM_RELEASE);

    const auto small = std::make_unique<char[]>(100);
    EXPECT_EQ(page_blocks::SizeOf(small.get()), 0u);
    EXPECT_EQ(page_blocks::SizeOf(nullptr), 0u);

    const page_blocks::Use before = page_blocks::CurrentUse();
    const auto large = std::make_unique<char[]>(page_blocks::kSmallest);
    EXPECT_EQ(page_blocks::SizeOf(large.get()), page_blocks::kSmallest);
    EXPECT_EQ(page_blocks::CurrentUse().blocks, before.blocks + 1);
    EXPECT_EQ(page_blocks::CurrentUse().bytes, before.bytes + page_blocks::kSmallest);
}

// What a zone change does to the heap: the large blocks of the last loads are freed, the small blocks that the new
// zone keeps are made among them, as many and as large as the last time, and the loads ask for large blocks of other
// sizes.
TEST(PageBlocks, LargeBlocksOfOtherSizesAmongLongLivedSmallOnesLeaveTheHeapsRoomWhereItWas)
{
    std::mt19937 loadSizes(7);
    std::uniform_int_distribution<size_t> largeSize(page_blocks::kSmallest, 900 * 1024);
    std::uniform_int_distribution<size_t> smallSize(16, 4096);
    std::vector<std::unique_ptr<char[]>> kept;
    const auto change = [&] {
        std::mt19937 keptSizes(11);
        std::vector<std::unique_ptr<char[]>> loads;
        kept.clear();
        for (int load = 0; load < 40; ++load)
        {
            loads.push_back(std::make_unique<char[]>(largeSize(loadSizes)));
            for (int small = 0; small < 50; ++small)
                kept.push_back(std::make_unique<char[]>(smallSize(keptSizes)));
            if (load % 2 == 1)
                loads.erase(loads.begin());
        }
    };
    // The checked build keeps the last freed small blocks from reuse, and the heap settles its free lists over the
    // first changes: the count begins once both have run their course, when a change adds at most a page run now and
    // then.
    for (int warmUp = 0; warmUp < 20; ++warmUp)
        change();
    const int64_t before = CommittedHeapRoom();
    for (int later = 0; later < 30; ++later)
        change();
    const int64_t after = CommittedHeapRoom();
    ASSERT_GT(before, 0);
    EXPECT_LE(after - before, 256 * 1024) << "the heap's committed room went from " << before << " to " << after;
}
