/*
 * Translates between the 32-bit addresses a script uses and spans of process memory, through a map
 * of regions keyed by start address. Map enters a region, under its own address in real mode or
 * under one that FindGap picks in virtual mode. Lookups go through From, which finds the region
 * around an address; At, Text and WriteText build their bounds checks on its result and end in
 * ThrowBadAccess on failure.
 */
#include "client/script/runtime/AddressSpace.h"

#include "client/script/Diagnostics.h"
#include "common/base/Format.h"

#include <cstring>

namespace script
{
namespace
{

/// Lies between virtual regions, so that running off the end of one does not lead into the next.
constexpr uint32_t kGuardSize = 16;

[[noreturn]] void ThrowBadAccess(uint32_t address)
{
    throw CFatalError(Format("access outside the script's memory at 0x%08X", address));
}

} // namespace

Region CAddressSpace::Map(std::span<uint8_t> bytes)
{
    const uint32_t address = m_addresses == Addresses::Real
                                 ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(bytes.data()))
                                 : FindGap(bytes.size());
    m_regions.emplace_hint(m_regions.end(), address, bytes);
    return {address, bytes};
}

/// Goes round the space rather than reusing an address at once, so that a stale pointer is caught.
uint32_t CAddressSpace::FindGap(size_t size)
{
    const uint64_t needed = uint64_t{size} + kGuardSize;
    // The second round starts again from the lowest address and finds room that was unmapped
    // behind m_next.
    for (int round = 0; round < 2; ++round, m_next = kVirtualStart)
    {
        auto above = m_regions.lower_bound(m_next);
        // With a region of 0x20 bytes at 0x10000 and m_next there too, m_next moves to 0x10030,
        // just past the guard.
        for (; above != m_regions.end() && m_next + needed > above->first; ++above)
            m_next = above->first + static_cast<uint32_t>(above->second.size()) + kGuardSize;

        if (m_next + needed <= kVirtualEnd)
        {
            const uint32_t address = m_next;
            m_next += static_cast<uint32_t>(needed);
            return address;
        }
    }
    throw CFatalError("the script is out of addresses");
}

std::span<uint8_t> CAddressSpace::From(uint32_t address) const
{
    const auto above = m_regions.upper_bound(address);
    if (above == m_regions.begin())
        return {};

    const auto& [start, bytes] = *std::prev(above);
    return address - start < bytes.size() ? bytes.subspan(address - start) : std::span<uint8_t>();
}

std::span<uint8_t> CAddressSpace::At(uint32_t address, size_t size) const
{
    const std::span<uint8_t> bytes = From(address);
    if (bytes.size() < size)
        ThrowBadAccess(address);
    return bytes.first(size);
}

std::string_view CAddressSpace::Text(uint32_t address) const
{
    if (address == 0)
        return "";

    const std::span<uint8_t> bytes = From(address);
    const std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t length = rest.find('\0');
    // An address in no region gives an empty view, which holds no zero byte either and so throws
    // here.
    if (length == std::string_view::npos)
        ThrowBadAccess(address);
    return rest.substr(0, length);
}

void CAddressSpace::WriteText(uint32_t address, std::string_view text) const
{
    const std::span<uint8_t> bytes = At(address, text.size() + 1);
    // Source and target may overlap, since a script can copy text within its own memory.
    std::memmove(bytes.data(), text.data(), text.size());
    bytes.back() = 0;
}

} // namespace script
