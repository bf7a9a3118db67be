#include "common/base/Random.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> g_state = CRandom15().State();

/// Two threads that draw at the same instant may get the same value, which is cheaper than a lock and harms nobody.
template <class Draw>
auto DrawShared(Draw draw)
{
    CRandom15 random(g_state.load(std::memory_order_relaxed));
    const auto value = draw(random);
    SeedRandom(random.State());
    return value;
}
} // namespace

void SeedRandom(uint32_t seed)
{
    g_state.store(seed, std::memory_order_relaxed);
}

int Random()
{
    return DrawShared([](CRandom15& random) { return random.Next(); });
}

int RandomBelow(int limit)
{
    return DrawShared([=](CRandom15& random) { return random.Below(limit); });
}

float RandomUnit()
{
    return DrawShared([](CRandom15& random) { return random.Unit(); });
}
