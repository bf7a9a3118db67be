#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// A set of addresses that answers whether it holds one with a probe or two, and keeps its memory as addresses come
/// and go: open addressing with linear probing, never more than half full. The null address is never held.
class CAddressSet
{
public:
    bool Contains(const void* address) const;
    void Insert(const void* address);
    void Erase(const void* address);
    /// Empties the set and keeps its room.
    void Clear();
    size_t Size() const { return m_size; }

private:
    size_t HomeOf(const void* address) const;
    /// The slot that holds the address, or the empty slot where its probe ends.
    size_t SlotOf(const void* address) const;
    void Grow();

    std::vector<const void*> m_slots;
    int m_bits = 0;
    size_t m_size = 0;
};
