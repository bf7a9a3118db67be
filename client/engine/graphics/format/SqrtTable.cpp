/*
 * Approximates square roots by halving the exponent arithmetically and looking up the mantissa in
 * a table that must be built first. Two halves are needed, since an odd exponent shifts the
 * mantissa's root.
 */
#include "client/engine/graphics/format/SqrtTable.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace
{
constexpr uint32_t kMantissaMask = 0x007FFFFF;
constexpr uint32_t kExponentMask = 0x7F800000;
constexpr uint32_t kBitsOfOne = 0x3F800000;
constexpr uint32_t kBitsOfTwo = 0x40000000;
constexpr uint32_t kDroppedBits = 8;
constexpr uint32_t kHalfSize = 0x8000;

/// Mantissas of roots, indexed by the lowest exponent bit and the top 15 mantissa bits of the square.
std::array<uint32_t, 2 * kHalfSize> g_rootMantissas;

uint32_t RootMantissa(uint32_t bits)
{
    return std::bit_cast<uint32_t>(std::sqrt(std::bit_cast<float>(bits))) & kMantissaMask;
}
} // namespace

void BuildSqrtTable()
{
    for (uint32_t i = 0; i < kHalfSize; ++i)
    {
        g_rootMantissas[i] = RootMantissa(kBitsOfTwo | i << kDroppedBits);
        g_rootMantissas[kHalfSize + i] = RootMantissa(kBitsOfOne | i << kDroppedBits);
    }
}

float FastSqrt(float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    if (bits == 0)
        return 0;
    // For 9 the exponent becomes that of 2, and the table entry for 2.25 holds the mantissa of
    // 1.5, giving 3. Below 1 the subtraction wraps, but the mask drops the stray top bit.
    const uint32_t exponent = (((bits - kBitsOfOne) >> 1) + kBitsOfOne) & kExponentMask;
    return std::bit_cast<float>(exponent | g_rootMantissas[(bits >> kDroppedBits) % g_rootMantissas.size()]);
}
