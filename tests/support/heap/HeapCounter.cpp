/*
 * Keeps process-wide heap totals in atomics, so that threads can count without a lock.
 * CountAllocation and CountRelease change them, CountHeap reads them. Off Windows, sanitizer hooks
 * installed during static initialisation feed both, and the block census does nothing.
 */
#include "tests/support/heap/HeapCounter.h"

#include "tests/support/heap/Counting.h"

#include <atomic>

#ifndef _WIN32
#include <sanitizer/allocator_interface.h>
#endif

namespace
{
// Zero before any constructor runs, so blocks made during start-up are counted from the right
// base.
std::atomic<int64_t> g_allocations;
std::atomic<int64_t> g_liveBlocks;
std::atomic<int64_t> g_liveBytes;
std::atomic<test::AllocationObserver> g_observer;
} // namespace

void test::CountAllocation(size_t size)
{
    if (const test::AllocationObserver observer = g_observer.load(std::memory_order_relaxed))
        observer(size);
    ++g_allocations;
    ++g_liveBlocks;
    g_liveBytes += size;
}

void test::CountRelease(size_t size)
{
    --g_liveBlocks;
    g_liveBytes -= size;
}

test::HeapCounts test::CountHeap()
{
    // Three separate reads: while other threads allocate, the numbers may not belong to one
    // moment.
    return {g_allocations, g_liveBlocks, g_liveBytes};
}

void test::ObserveAllocations(AllocationObserver observer)
{
    g_observer = observer;
}

// On Windows the test programs' own operator new counts the blocks (heap/windows). Here AddressSanitizer does the
// poisoning, and reports every block to us.
#ifndef _WIN32
[[maybe_unused]] static const int g_hooks =
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t size) { test::CountAllocation(size); },
                                              [](const volatile void* block) {
                                                  // The free hook gets no size, so the size is asked
                                                  // of the sanitizer, for blocks it owns.
                                                  if (__sanitizer_get_ownership(block))
                                                      test::CountRelease(__sanitizer_get_allocated_size(block));
                                              });

void test::StartBlockCensus(StackCapture) {}

test::Census test::TakeBlockCensus()
{
    return {};
}

#endif
