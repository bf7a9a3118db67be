#pragma once

// Test and benchmark programs count what goes through operator new, on all threads. On Windows their operator new makes
// the blocks as the client's does (heap/windows); in the checked build it fills new blocks with 0xCD, fills freed ones
// with 0xDD and keeps them from reuse for a while.

#include "tests/support/heap/Census.h"

#include <cstddef>
#include <cstdint>

namespace test
{
struct HeapCounts
{
    int64_t allocations = 0; ///< Ever made, freed or not.
    int64_t liveBlocks = 0;
    int64_t liveBytes = 0;
};

HeapCounts CountHeap();

/// Called with each block's size on the thread that asks for it, from inside the allocation: it must not allocate.
/// Null stops it.
using AllocationObserver = void (*)(size_t size);
void ObserveAllocations(AllocationObserver observer);

/// Fills in the stack of the call that asks for a block, from inside the allocation, two calls down: it must not
/// allocate.
using StackCapture = void (*)(MakerStack& stack);

/// From now on keeps the size of every block made and the stack that made it, until the block is freed. Windows only.
void StartBlockCensus(StackCapture capture);

/// The blocks made since the census started that are alive now, of kind "heap", by stack. Empty without a census,
/// and incomplete once more blocks are alive than it has room for.
Census TakeBlockCensus();

/// How the counts change while `work` runs.
template <typename Work>
HeapCounts HeapUseOf(Work&& work)
{
    const HeapCounts before = CountHeap();
    work();
    const HeapCounts after = CountHeap();
    return {after.allocations - before.allocations, after.liveBlocks - before.liveBlocks,
            after.liveBytes - before.liveBytes};
}
} // namespace test
