/*
 * Keeps a set of addresses in a table whose slot count is a power of two, where a null slot marks
 * the end of a probe. Lookup, insertion and removal share SlotOf, which walks from an address's
 * home slot to its match or the first gap. That walk ends only because Insert grows the table
 * before it is more than half full.
 */
#include "common/base/AddressSet.h"

#include <algorithm>

namespace
{
constexpr int kFirstBits = 4;
constexpr uint64_t kFibonacci = 0x9E3779B97F4A7C15;
} // namespace

bool CAddressSet::Contains(const void* address) const
{
    return address && !m_slots.empty() && m_slots[SlotOf(address)] == address;
}

void CAddressSet::Insert(const void* address)
{
    if (!address)
        return;
    // An empty table must grow before SlotOf indexes it. With 16 slots the eighth address still
    // fits, as 8 * 2 is 16; the ninth doubles the table.
    if ((m_size + 1) * 2 > m_slots.size())
        Grow();
    const void*& slot = m_slots[SlotOf(address)];
    if (slot == address)
        return;
    slot = address;
    ++m_size;
}

void CAddressSet::Erase(const void* address)
{
    if (!Contains(address))
        return;
    // Each address further along the run that could not have been found past the freed slot moves back into it.
    const size_t mask = m_slots.size() - 1;
    size_t hole = SlotOf(address);
    for (size_t next = (hole + 1) & mask; m_slots[next]; next = (next + 1) & mask)
    {
        const size_t home = HomeOf(m_slots[next]);
        // Masked distances stay right across the table's end. With 16 slots, a hole at 15 and an
        // address at 1: home 14 gives 3 >= 2 and moves, home 0 gives 1 and stays.
        if (((next - home) & mask) >= ((next - hole) & mask))
        {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = nullptr;
    --m_size;
}

void CAddressSet::Clear()
{
    std::fill(m_slots.begin(), m_slots.end(), nullptr);
    m_size = 0;
}

size_t CAddressSet::HomeOf(const void* address) const
{
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(address) * kFibonacci) >> (64 - m_bits));
}

size_t CAddressSet::SlotOf(const void* address) const
{
    const size_t mask = m_slots.size() - 1;
    size_t slot = HomeOf(address);
    while (m_slots[slot] && m_slots[slot] != address)
        slot = (slot + 1) & mask;
    return slot;
}

void CAddressSet::Grow()
{
    std::vector<const void*> old(size_t{1} << (m_bits ? m_bits + 1 : kFirstBits), nullptr);
    old.swap(m_slots);
    // HomeOf shifts by m_bits, so this must be set before the old addresses are placed again.
    m_bits = m_bits ? m_bits + 1 : kFirstBits;
    for (const void* address : old)
    {
        if (address)
            m_slots[SlotOf(address)] = address;
    }
}
