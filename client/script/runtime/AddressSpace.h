#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string_view>

namespace script
{

/// Memory of the process together with the address at which a script sees it.
struct Region
{
    uint32_t address = 0;
    std::span<uint8_t> bytes;

    Region Part(size_t offset, size_t size) const
    {
        return {address + static_cast<uint32_t>(offset), bytes.subspan(offset, size)};
    }
};

/// The 32-bit address space of one script. It borrows the memory; an access outside it throws CFatalError.
class CAddressSpace
{
public:
    enum class Addresses
    {
        /// Those of the process, which must be a 32-bit one.
        Real,
        Virtual,
    };

    /// No virtual address is this high.
    static constexpr uint32_t kVirtualEnd = 0xF0000000;

    explicit CAddressSpace(Addresses addresses) : m_addresses(addresses) {}

    /// The memory must not be empty.
    Region Map(std::span<uint8_t> bytes);
    void Unmap(uint32_t address) { m_regions.erase(address); }

    /// Exactly `size` bytes, all in one region.
    std::span<uint8_t> At(uint32_t address, size_t size) const;
    /// The text at an address, followed in memory by its zero byte. Null reads as empty.
    std::string_view Text(uint32_t address) const;
    void WriteText(uint32_t address, std::string_view text) const;

private:
    /// Low addresses stay free, so that null and small numbers point nowhere.
    static constexpr uint32_t kVirtualStart = 0x10000;

    uint32_t FindGap(size_t size);
    /// From the address to the end of its region; empty when it lies in none.
    std::span<uint8_t> From(uint32_t address) const;

    Addresses m_addresses;
    std::map<uint32_t, std::span<uint8_t>> m_regions;
    uint32_t m_next = kVirtualStart;
};

} // namespace script
