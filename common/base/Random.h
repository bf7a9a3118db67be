#pragma once

#include <cstdint>

/// The largest value of the random source. The game's formulas are tuned to these 15 bits.
constexpr int kRandomMax = 0x7FFF;

/// A random sequence of its own, for whatever must come out the same from the same seed.
class CRandom15
{
public:
    constexpr explicit CRandom15(uint32_t seed = 1) : m_state(seed) {}

    /// 0 to kRandomMax.
    constexpr int Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>(m_state >> 16) & kRandomMax;
    }

    /// 0 to `limit` - 1; 0 if `limit` is not positive.
    constexpr int Below(int limit) { return limit > 0 ? Next() % limit : 0; }
    /// 0 to 1, both included.
    constexpr float Unit() { return static_cast<float>(Next()) / kRandomMax; }
    constexpr float Between(float low, float high) { return low + (high - low) * Unit(); }

    constexpr uint32_t State() const { return m_state; }

private:
    uint32_t m_state;
};

// The program's shared sequence, which starts from seed 1 and which the client seeds with UnixTime() as it starts.
// Any thread may draw from it.
void SeedRandom(uint32_t seed);

int Random();
int RandomBelow(int limit);
float RandomUnit();
