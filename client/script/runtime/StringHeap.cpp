/*
 * Backs the string allocation of a script: each string gets a buffer of its own, mapped into the
 * address space and counted with kOverhead against kCapacity until it is freed. The address space
 * must outlive the heap, whose destructor still unmaps from it.
 */
#include "client/script/runtime/StringHeap.h"

#include "client/script/Diagnostics.h"

#include <algorithm>

namespace script
{
namespace
{

constexpr size_t kCapacity = 128 << 20;
/// About what the bookkeeping of one string takes.
constexpr size_t kOverhead = 128;

} // namespace

CStringHeap::~CStringHeap()
{
    for (const auto& [address, allocation] : m_strings)
        m_memory.Unmap(address);
}

uint32_t CStringHeap::Allocate(size_t size)
{
    // An empty region must not be mapped, so a request for 0 bytes takes 1.
    size = std::max<size_t>(size, 1);
    if (uint64_t{m_used} + size + kOverhead > kCapacity)
        throw CFatalError("the script is out of memory for strings");

    std::vector<uint8_t> bytes(size);
    const uint32_t address = m_memory.Map(bytes).address;
    // Moving the vector keeps its buffer, so the span mapped above stays valid.
    m_strings.emplace(address, Allocation{std::move(bytes)});
    m_used += size + kOverhead;
    return address;
}

void CStringHeap::Free(uint32_t address)
{
    const auto found = m_strings.find(address);
    if (found == m_strings.end() || found->second.pinned)
        return;

    m_used -= found->second.bytes.size() + kOverhead;
    m_memory.Unmap(address);
    m_strings.erase(found);
}

void CStringHeap::Pin(uint32_t address)
{
    if (const auto found = m_strings.find(address); found != m_strings.end())
        found->second.pinned = true;
}

} // namespace script
