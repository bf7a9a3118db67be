#include "common/platform/PageBlocks.h"

#include "common/platform/Win32.h"

#include <cstdint>
#include <new>

namespace page_blocks
{
namespace
{
/// The system hands out regions at this granularity, so that every region starts on a multiple of it.
constexpr uintptr_t kGranularity = 64 * 1024;
/// Before the block, at the start of its region: the size that it was asked for. It keeps the block aligned as operator
/// new aligns.
constexpr uintptr_t kHeader = 16;

/// The regions of the blocks alive, in a table of its own outside every heap, since it serves operator new: a heap's
/// block can have the address that a block here would have, and only the table tells them apart. Linear probing.
class CRegions
{
public:
    bool Add(uintptr_t region)
    {
        const Lock lock(m_lock, true);
        if (!m_slots && !(m_slots = static_cast<uintptr_t*>(VirtualAlloc(nullptr, kSlots * sizeof(uintptr_t),
                                                                         MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))))
            return false;
        if (m_used >= kSlots / 4 * 3)
            return false;
        size_t at = Home(region);
        while (m_slots[at])
            at = (at + 1) % kSlots;
        m_slots[at] = region;
        ++m_used;
        m_bytes += *reinterpret_cast<const size_t*>(region);
        return true;
    }

    bool Contains(uintptr_t region) const
    {
        const Lock lock(m_lock, false);
        return Find(region) != kSlots;
    }

    bool Remove(uintptr_t region)
    {
        const Lock lock(m_lock, true);
        size_t hole = Find(region);
        if (hole == kSlots)
            return false;
        --m_used;
        m_bytes -= *reinterpret_cast<const size_t*>(region);
        // The entries after the hole that their search would no longer reach move back into it.
        for (size_t next = (hole + 1) % kSlots; m_slots[next]; next = (next + 1) % kSlots)
        {
            const size_t home = Home(m_slots[next]);
            const bool reachable = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
            if (!reachable)
            {
                m_slots[hole] = m_slots[next];
                hole = next;
            }
        }
        m_slots[hole] = 0;
        return true;
    }

    Use CurrentUse() const
    {
        const Lock lock(m_lock, false);
        return {m_used, m_bytes};
    }

private:
    static constexpr size_t kSlots = size_t{1} << 14;

    class Lock
    {
    public:
        Lock(SRWLOCK& lock, bool exclusive) : m_lock(lock), m_exclusive(exclusive)
        {
            m_exclusive ? AcquireSRWLockExclusive(&m_lock) : AcquireSRWLockShared(&m_lock);
        }
        ~Lock() { m_exclusive ? ReleaseSRWLockExclusive(&m_lock) : ReleaseSRWLockShared(&m_lock); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SRWLOCK& m_lock;
        bool m_exclusive;
    };

    static size_t Home(uintptr_t region) { return static_cast<size_t>(region / kGranularity) % kSlots; }

    size_t Find(uintptr_t region) const
    {
        if (!m_slots)
            return kSlots;
        for (size_t at = Home(region); m_slots[at]; at = (at + 1) % kSlots)
            if (m_slots[at] == region)
                return at;
        return kSlots;
    }

    mutable SRWLOCK m_lock = SRWLOCK_INIT;
    uintptr_t* m_slots = nullptr;
    size_t m_used = 0;
    size_t m_bytes = 0;
};

/// Never destroyed: blocks are freed while the process ends.
CRegions& Regions()
{
    alignas(CRegions) static unsigned char storage[sizeof(CRegions)];
    static CRegions* const regions = new (storage) CRegions();
    return *regions;
}

uintptr_t RegionOf(const void* block)
{
    return reinterpret_cast<uintptr_t>(block) - kHeader;
}
} // namespace

void* Allocate(size_t size)
{
    if (size > SIZE_MAX - kHeader)
        return nullptr;
    void* region = VirtualAlloc(nullptr, size + kHeader, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!region)
        return nullptr;
    *static_cast<size_t*>(region) = size;
    if (!Regions().Add(reinterpret_cast<uintptr_t>(region)))
    {
        VirtualFree(region, 0, MEM_RELEASE);
        return nullptr;
    }
    return static_cast<unsigned char*>(region) + kHeader;
}

size_t SizeOf(const void* block)
{
    // Only an address at this place in its region can be a block's; others are not looked up.
    const uintptr_t region = RegionOf(block);
    if (!block || region % kGranularity != 0 || !Regions().Contains(region))
        return 0;
    return *reinterpret_cast<const size_t*>(region);
}

void Free(void* block)
{
    if (const uintptr_t region = RegionOf(block); block && Regions().Remove(region))
        VirtualFree(reinterpret_cast<void*>(region), 0, MEM_RELEASE);
}

Use CurrentUse()
{
    return Regions().CurrentUse();
}
} // namespace page_blocks
