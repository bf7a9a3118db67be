#pragma once

#include "common/base/Bytes.h"

#include <array>

/// Cuts a message into the 64-byte blocks that MD5 and SHA-256 digest, and pads its end as both do.
class CBlockFeeder
{
public:
    using Block = std::array<uint8_t, 64>;

    /// Calls `digestBlock` for each block that the data completes.
    template <class DigestBlock>
    void Add(ByteView data, DigestBlock digestBlock)
    {
        for (const uint8_t byte : data)
        {
            m_block[Filled()] = byte;
            ++m_size;
            if (Filled() == 0)
                digestBlock(m_block);
        }
    }

    /// Ends the message with its length in bits, in the given byte order.
    template <class DigestBlock>
    void Finish(std::endian order, DigestBlock digestBlock)
    {
        const uint64_t bitCount = m_size * 8;
        const auto add = [&](uint8_t byte) { Add({&byte, 1}, digestBlock); };
        add(0x80);
        while (Filled() != m_block.size() - sizeof bitCount)
            add(0);
        for (int shift = 0; shift < 64; shift += 8)
            add(static_cast<uint8_t>(bitCount >> (order == std::endian::little ? shift : 56 - shift)));
    }

private:
    size_t Filled() const { return static_cast<size_t>(m_size % m_block.size()); }

    Block m_block{};
    uint64_t m_size = 0;
};
