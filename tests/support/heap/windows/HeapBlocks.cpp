// The test and benchmark programs' operator new. It makes the blocks as the client's does, the large ones with pages of
// their own, counts every block and, in the checked build, fills new blocks with 0xCD, fills freed ones with 0xDD and
// keeps them from reuse for a while.

#include "common/platform/PageBlocks.h"
#include "tests/support/heap/Counting.h"
#include "tests/support/heap/HeapCounter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <io.h>
#include <malloc.h>
#include <new>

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

/// Every live block made since the start, by its address, in a table of its own outside the counted heap.
class CBlockCensus
{
public:
    void Start(test::StackCapture capture)
    {
        if (!m_slots)
            m_slots = static_cast<Entry*>(std::calloc(kSlots, sizeof(Entry)));
        m_capture = capture;
        m_on = m_slots != nullptr && capture != nullptr;
    }

    bool IsOn() const { return m_on.load(std::memory_order_relaxed); }

    void Capture(test::MakerStack& stack) const { m_capture(stack); }

    void Add(void* block, size_t size, const test::MakerStack& stack)
    {
        const Lock lock(m_busy);
        if (m_used >= kSlots / 4 * 3)
            return;
        size_t at = Home(block);
        while (m_slots[at].block)
            at = (at + 1) % kSlots;
        m_slots[at] = {block, size, stack};
        ++m_used;
    }

    void Remove(void* block)
    {
        const Lock lock(m_busy);
        size_t hole = Home(block);
        while (m_slots[hole].block != block)
        {
            if (!m_slots[hole].block)
                return;
            hole = (hole + 1) % kSlots;
        }
        // Linear probing without markers: the entries after the hole that their search would no longer reach move
        // back into it.
        for (size_t next = (hole + 1) % kSlots; m_slots[next].block; next = (next + 1) % kSlots)
        {
            const size_t home = Home(m_slots[next].block);
            const bool reachable = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!reachable)
            {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = {};
        --m_used;
    }

    test::Census Take()
    {
        test::Census entries;
        if (!IsOn())
            return entries;
        {
            // The entries' memory comes from outside the counted heap, so asking for it here cannot wait for the lock.
            const Lock lock(m_busy);
            entries.reserve(m_used);
            for (size_t at = 0; at < kSlots; ++at)
                if (const Entry& entry = m_slots[at]; entry.block)
                    entries.push_back({"heap", 0, 0, entry.stack, 1, static_cast<int64_t>(entry.size)});
        }
        return test::Grouped(std::move(entries));
    }

private:
    static constexpr size_t kSlotBits = 20;
    static constexpr size_t kSlots = size_t{1} << kSlotBits;

    struct Entry
    {
        void* block;
        size_t size;
        test::MakerStack stack;
    };

    class Lock
    {
    public:
        explicit Lock(std::atomic_flag& flag) : m_flag(flag)
        {
            while (m_flag.test_and_set(std::memory_order_acquire))
                ;
        }
        ~Lock() { m_flag.clear(std::memory_order_release); }

    private:
        std::atomic_flag& m_flag;
    };

    static size_t Home(void* block)
    {
        constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(block) >> 4) * kGolden >> (64 - kSlotBits));
    }

    Entry* m_slots = nullptr;
    test::StackCapture m_capture = nullptr;
    size_t m_used = 0;
    std::atomic<bool> m_on;
    std::atomic_flag m_busy;
};

CBlockCensus g_census;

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
    void* block = size >= page_blocks::kSmallest ? page_blocks::Allocate(size) : nullptr;
    if (!block && !(block = std::malloc(size)))
        throw std::bad_alloc();
    test::CountAllocation(size);
    if (g_census.IsOn())
    {
        test::MakerStack stack{};
        g_census.Capture(stack);
        g_census.Add(block, size, stack);
    }
    return kPoison ? std::memset(block, kNewByte, size) : block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    const size_t large = page_blocks::SizeOf(block);
    const size_t size = large ? large : _msize(block);
    test::CountRelease(size);
    if (g_census.IsOn())
        g_census.Remove(block);
    // The pages of a large block go back to the system, and a read or write through a pointer to it faults.
    if (large)
        return page_blocks::Free(block);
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

void test::StartBlockCensus(StackCapture capture)
{
    g_census.Start(capture);
}

test::Census test::TakeBlockCensus()
{
    return g_census.Take();
}
