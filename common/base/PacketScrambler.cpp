#include "common/base/PacketScrambler.h"

#include "common/base/Clock.h"
#include "common/base/Installation.h"
#include "common/base/Random.h"

#include <cstring>

namespace
{
/// Sixteen bytes in one SIMD register.
using Lanes = uint64_t __attribute__((vector_size(16)));

constexpr uint64_t kHighBits = 0x8080808080808080;

/// Two key rows end to end fill a whole number of registers.
constexpr size_t kBlockSize = 2 * kKeyRowSize;
constexpr size_t kRegistersPerBlock = kBlockSize / sizeof(Lanes);

/// Replaces the data by `mix(data, key)`, a register at a time, with the key row repeated along it.
template <class Mix>
void MixWithRow(MutableByteView data, const KeyTableRow& row, Mix mix)
{
    Lanes key[kRegistersPerBlock];
    const std::array<KeyTableRow, 2> twice{row, row};
    std::memcpy(key, twice.data(), kBlockSize);

    const auto mixBlock = [&](uint8_t* block) {
#pragma GCC unroll 5
        for (size_t i = 0; i < kRegistersPerBlock; ++i)
        {
            Lanes lanes;
            std::memcpy(&lanes, block + i * sizeof lanes, sizeof lanes);
            lanes = mix(lanes, key[i]);
            std::memcpy(block + i * sizeof lanes, &lanes, sizeof lanes);
        }
    };

    for (; data.size() >= kBlockSize; data = data.subspan(kBlockSize))
        mixBlock(data.data());
    if (!data.empty())
    {
        uint8_t last[kBlockSize] = {};
        std::memcpy(last, data.data(), data.size());
        mixBlock(last);
        std::memcpy(data.data(), last, data.size());
    }
}

/// The same sixteen bytes, for arithmetic on each byte alone.
using ByteLanes = uint8_t __attribute__((vector_size(16)));
using SignedByteLanes = int8_t __attribute__((vector_size(16)));

Lanes RotateBytesLeft(Lanes bytes)
{
    // Doubling shifts each byte left by one, and subtracting -1 from the bytes whose top bit was set puts that bit
    // back at the bottom: three instructions a register where shifts and masks take five.
    const auto each = reinterpret_cast<ByteLanes>(bytes);
    const auto topBitSet = reinterpret_cast<ByteLanes>(reinterpret_cast<SignedByteLanes>(bytes) < SignedByteLanes{});
    return reinterpret_cast<Lanes>((each + each) - topBitSet);
}

Lanes RotateBytesRight(Lanes bytes)
{
    return (bytes >> 1 & ~kHighBits) | (bytes << 7 & kHighBits);
}

const KeyTableRow& BytesOf(KeyRow row)
{
    return kInstallation.keyTable.at(row.group).at(row.row);
}
} // namespace

bool ScrambleBody(MutableByteView data, uint32_t key)
{
    const uint32_t group = key >> 16;
    const uint32_t first = key >> 8 & 0xFF;
    const uint32_t second = key & 0xFF;
    if (group >= kKeyGroupCount || first >= kKeyRowsPerGroup || second >= kKeyRowsPerGroup)
        return false;

    KeyTableRow both = kInstallation.keyTable[group][first];
    for (size_t i = 0; i < kKeyRowSize; ++i)
        both[i] ^= kInstallation.keyTable[group][second][i];
    MixWithRow(data, both, [](Lanes bytes, Lanes row) { return bytes ^ row; });
    return true;
}

CPacketScrambler& CPacketScrambler::Instance()
{
    static CPacketScrambler instance(static_cast<uint32_t>(UnixTime()));
    return instance;
}

CPacketScrambler::CPacketScrambler(uint32_t seed)
{
    // Neighbours become the two rows of a key, and equal rows would cancel each other.
    CRandom15 random(seed);
    for (size_t i = 0; i < kDigitCount; ++i)
    {
        do
            m_digits[i] = static_cast<uint8_t>(random.Below(kKeyRowsPerGroup));
        while ((i > 0 && m_digits[i] == m_digits[i - 1]) || (i == kDigitCount - 1 && m_digits[i] == m_digits[0]));
    }
    m_cursor = random.Below(kDigitCount);
}

uint32_t CPacketScrambler::NextKey(uint8_t group)
{
    const std::lock_guard lock(m_cursorMutex);
    m_cursor = (m_cursor + 2) % kDigitCount;
    return group << 16 | m_digits[m_cursor] << 8 | m_digits[(m_cursor + kDigitCount - 1) % kDigitCount];
}

void CPacketScrambler::ScrambleHeader(MutableByteView data, KeyRow row)
{
    MixWithRow(data, BytesOf(row), [](Lanes bytes, Lanes key) { return RotateBytesLeft(bytes ^ key); });
}

void CPacketScrambler::UnscrambleHeader(MutableByteView data, KeyRow row)
{
    MixWithRow(data, BytesOf(row), [](Lanes bytes, Lanes key) { return RotateBytesRight(bytes) ^ key; });
}
