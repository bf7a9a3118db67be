#include "tests/support/heap/HeapCounter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef _WIN32
#include <io.h>
#include <malloc.h>
#else
#include <sanitizer/allocator_interface.h>
#endif

namespace
{
std::atomic<int64_t> g_allocations;
std::atomic<int64_t> g_liveBlocks;
std::atomic<int64_t> g_liveBytes;
std::atomic<test::AllocationObserver> g_observer;

void CountAllocation(size_t size)
{
    if (const test::AllocationObserver observer = g_observer.load(std::memory_order_relaxed))
        observer(size);
    ++g_allocations;
    ++g_liveBlocks;
    g_liveBytes += size;
}

void CountRelease(size_t size)
{
    --g_liveBlocks;
    g_liveBytes -= size;
}
} // namespace

test::HeapCounts test::CountHeap()
{
    return {g_allocations, g_liveBlocks, g_liveBytes};
}

void test::ObserveAllocations(AllocationObserver observer)
{
    g_observer = observer;
}

#ifdef _WIN32

namespace
{
#ifdef NDEBUG
constexpr bool kPoison = false;
#else
constexpr bool kPoison = true;
#endif
constexpr int kNewByte = 0xCD;
constexpr int kFreedByte = 0xDD;
constexpr size_t kLargestQuarantinedBlock = 64 * 1024;

/// Takes a freed block and gives back the one that has waited longest.
void* Quarantine(void* block)
{
    static std::array<std::atomic<void*>, 4096> waiting;
    static std::atomic<size_t> next;
    return waiting[next++ % waiting.size()].exchange(block);
}

/// A block that no longer holds only the freed filling was written after it was freed. The stack that the trap
/// reports is the one that frees a later block, not the writer's, but the fault no longer goes unseen.
void CheckStillFreed(void* block)
{
    if (!block)
        return;
    const auto* bytes = static_cast<const unsigned char*>(block);
    const size_t size = _msize(block);
    for (size_t at = 0; at < size; ++at)
    {
        if (bytes[at] != kFreedByte)
        {
            static const char kMessage[] = "\nA heap block was written after it was freed\n";
            _write(1, kMessage, sizeof kMessage - 1);
            __builtin_trap();
        }
    }
}
} // namespace

// The array and nothrow forms end up here too.
void* operator new(size_t size)
{
    size = std::max<size_t>(size, 1);
    void* block = std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    CountAllocation(size);
    return kPoison ? std::memset(block, kNewByte, size) : block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    const size_t size = _msize(block);
    CountRelease(size);
    if (kPoison && size <= kLargestQuarantinedBlock)
    {
        block = Quarantine(std::memset(block, kFreedByte, size));
        CheckStillFreed(block);
    }
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}

#else

// AddressSanitizer does the poisoning, and reports every block to us.
[[maybe_unused]] static const int g_hooks =
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t size) { CountAllocation(size); },
                                              [](const volatile void* block) {
                                                  if (__sanitizer_get_ownership(block))
                                                      CountRelease(__sanitizer_get_allocated_size(block));
                                              });

#endif
