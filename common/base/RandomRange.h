#pragma once

#include <cstdint>
#include <random>

/// The 32-bit generator, MT19937. Most of the game draws from the 15-bit one of Random.h instead.
class CRandom
{
public:
    /// The program's generator, seeded from the tick count. Main thread only.
    static CRandom& Instance();

    explicit CRandom(uint32_t seed = std::mt19937::default_seed) : m_engine(seed) {}

    uint32_t Next() { return static_cast<uint32_t>(m_engine()); }
    /// `low` to `high` - 1. If the two are equal gives that value, without drawing.
    uint32_t RandomInRange(uint32_t low, uint32_t high) { return low == high ? low : low + Next() % (high - low); }
    uint32_t Random(uint32_t bound) { return RandomInRange(0, bound); }

private:
    std::mt19937 m_engine;
};

/// `low` to `high` - 1, from the program's generator. Note the order.
inline uint32_t RandomRange(uint32_t high, uint32_t low = 0)
{
    return CRandom::Instance().RandomInRange(low, high);
}
