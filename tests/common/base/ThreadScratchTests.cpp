/*
 * Checks who owns per-thread scratch objects and when they are destroyed. Counted records live
 * objects and the destroying thread, while a CThreadScratch on the stack marks the span in which
 * objects taken through Get belong to it. Results are read after the worker has been joined, which
 * also makes the plain thread ids safe to compare.
 */
#include "common/base/ThreadScratch.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
/// Counts its objects alive and remembers the thread that destroyed the last one.
struct Counted
{
    Counted() { ++alive; }
    Counted(const Counted&) = delete;
    ~Counted()
    {
        --alive;
        destroyedOn = std::this_thread::get_id();
    }

    static inline std::atomic<int> alive = 0;
    // Not atomic, so a test must join the thread that wrote it before reading.
    static inline std::thread::id destroyedOn;
    int value = 0;
};

struct OtherKind
{
    std::vector<int> memory;
};
} // namespace

TEST(ThreadScratch, AThreadThatHoldsItsScratchDestroysWhatItTookBeforeItEnds)
{
    // Counts are compared with this value because an object kept by the main thread in another
    // test may still be alive.
    const int before = Counted::alive;
    std::thread::id worker;
    std::atomic<int> aliveWhileHeld = 0;
    std::thread thread([&] {
        const CThreadScratch scratch;
        worker = std::this_thread::get_id();
        Counted& counted = CThreadScratch::Get<Counted>();
        EXPECT_EQ(counted.value, 0);
        counted.value = 7;
        EXPECT_EQ(&CThreadScratch::Get<Counted>(), &counted);
        EXPECT_EQ(CThreadScratch::Get<Counted>().value, 7);
        // A second type checks that objects of different types can be held side by side.
        CThreadScratch::Get<OtherKind>().memory.assign(1000, 1);
        // This has to be noted inside the thread, as the object is gone once scratch ends.
        aliveWhileHeld = Counted::alive.load();
    });
    thread.join();

    EXPECT_EQ(aliveWhileHeld, before + 1);
    EXPECT_EQ(Counted::alive, before);
    EXPECT_EQ(Counted::destroyedOn, worker);
}

TEST(ThreadScratch, EachThreadHasItsOwnAndAnInnerHolderServesOnlyWhileItLives)
{
    // This thread holds none, and keeps what it takes.
    Counted& kept = CThreadScratch::Get<Counted>();
    kept.value = 1;
    // Taken after kept exists, so it already counts that object.
    const int before = Counted::alive;

    std::atomic<int> seenElsewhere = -1;
    std::thread([&] {
        const CThreadScratch scratch;
        seenElsewhere = CThreadScratch::Get<Counted>().value;
    }).join();
    EXPECT_EQ(seenElsewhere, 0);

    {
        const CThreadScratch inner;
        Counted& held = CThreadScratch::Get<Counted>();
        // The inner holder hides the thread's earlier object and starts with a new one; when it
        // ends, the earlier one is found again with its value.
        EXPECT_NE(&held, &kept);
        EXPECT_EQ(held.value, 0);
        EXPECT_EQ(Counted::alive, before + 1);
    }
    EXPECT_EQ(Counted::alive, before);
    EXPECT_EQ(&CThreadScratch::Get<Counted>(), &kept);
    EXPECT_EQ(kept.value, 1);
}
