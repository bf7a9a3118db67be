#pragma once

#include "client/script/runtime/AddressSpace.h"

#include <unordered_map>
#include <vector>

namespace script
{

/// Owns the strings that a running script allocates. What the script does not free goes with the heap.
class CStringHeap
{
public:
    explicit CStringHeap(CAddressSpace& memory) : m_memory(memory) {}
    CStringHeap(const CStringHeap&) = delete;
    CStringHeap& operator=(const CStringHeap&) = delete;
    ~CStringHeap();

    /// Throws CFatalError when the script has used up its share of memory.
    uint32_t Allocate(size_t size);
    /// Ignores whatever is not the start of one of its strings: null, a literal, the conversion buffer.
    void Free(uint32_t address);
    /// Keeps a string for the life of the heap, whether or not the script frees it.
    void Pin(uint32_t address);
    size_t Count() const { return m_strings.size(); }

private:
    struct Allocation
    {
        std::vector<uint8_t> bytes;
        bool pinned = false;
    };

    CAddressSpace& m_memory;
    std::unordered_map<uint32_t, Allocation> m_strings;
    size_t m_used = 0;
};

} // namespace script
