/*
 * Checks which sounds the cache drops once it holds more than its cap, which is 2 here. The
 * constructor takes the number of lives that a request gives a sound, and purging happens as part
 * of later requests. Sounds that play are never dropped, so the tests set isPlaying by hand.
 */
#include "client/engine/sound/SoundCache.h"

#include <gtest/gtest.h>

namespace
{
struct FakeSound
{
    bool IsSoundPlaying() const { return isPlaying; }

    bool isPlaying = false;
};

FakeSound* Request(CSoundCache<FakeSound>& cache, std::string_view name)
{
    return cache.Request(name, 2, std::make_unique<FakeSound>);
}

// Gives the cached names out of a to e in alphabetical order, by removing those that Find does not
// know.
std::string Cached(const CSoundCache<FakeSound>& cache)
{
    std::string names = "abcde";
    std::erase_if(names, [&](char name) { return !cache.Find({&name, 1}); });
    return names;
}
} // namespace

TEST(SoundCache, AboveTheCapIdleSoundsLiveOutTheirRequests)
{
    CSoundCache<FakeSound> cache(50);
    Request(cache, "a")->isPlaying = true;
    Request(cache, "b");
    Request(cache, "b");
    Request(cache, "c");
    for (int purge = 0; purge < 50; ++purge)
        Request(cache, "a");
    EXPECT_EQ(Cached(cache), "abc");

    // c was requested once and goes at the 51st purge, while b has two requests' worth of lives.
    // With two sounds left the cache is no longer above its cap, so b stays however often a is
    // requested.
    for (int purge = 0; purge < 200; ++purge)
    {
        Request(cache, "a");
        ASSERT_EQ(Cached(cache), "ab");
    }
}

TEST(SoundCache, WithoutLivesIdleSoundsGoAtOnceInKeyOrder)
{
    CSoundCache<FakeSound> cache(0);
    Request(cache, "c");
    Request(cache, "b");
    Request(cache, "a")->isPlaying = true;
    // Three sounds are cached, one above the cap. a plays, so b goes as the first idle key,
    // although c was loaded earlier. One removal is enough, and d is then added.
    Request(cache, "d");
    EXPECT_EQ(Cached(cache), "acd");
}

TEST(SoundCache, ForgettingTheIdleSoundsKeepsThoseThatPlayAndLoadsTheOthersAgain)
{
    CSoundCache<FakeSound> cache(50);
    Request(cache, "a");
    Request(cache, "b")->isPlaying = true;
    EXPECT_EQ(cache.ForgetIdle(), 1u);
    EXPECT_EQ(Cached(cache), "b");

    int loads = 0;
    const auto load = [&] {
        ++loads;
        return std::make_unique<FakeSound>();
    };
    // The new request must run the loader again, as nothing of the idle sound was kept.
    EXPECT_NE(cache.Request("a", 2, load), nullptr);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Cached(cache), "ab");
}
