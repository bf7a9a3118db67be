/*
 * Feeds requests through GlobalRequestQueue to a CBackgroundLoader and checks who runs which half
 * of the work. A worker thread opens the file and calls Load, with up to four attempts, while
 * Finish runs on the thread that calls FinishLoaded, ten requests a call. Stop completes whatever
 * is still queued or in progress, so tests that call it need no FinishLoaded.
 */
#include "client/engine/graphics/resource/BackgroundLoader.h"

#include "client/engine/graphics/format/V3SFile.h"
#include "tests/support/Environment.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <gmock/gmock.h>
#include <list>

namespace
{
struct ProbeRequest : CLoadRequest
{
    using CLoadRequest::CLoadRequest;

    bool Load(CFileBuffer& file) override
    {
        loadThread = std::this_thread::get_id();
        char letter = '?';
        file.Read(&letter, 1, 1);
        // Each attempt adds the one letter it read, so the string shows both the number of
        // attempts and where each began. Four attempts on "abcd" give "aaaa" only if the file is
        // rewound before each.
        lettersRead += letter;
        onLoad();
        // The postfix decrement compares the old value: with 3 the results are false, false,
        // false, true, so the fourth attempt succeeds.
        return failuresLeft-- <= 0;
    }

    bool Finish() override
    {
        finishThread = std::this_thread::get_id();
        return finishSucceeds;
    }

    // Runs on the loader's thread in the middle of Load, so what it captures must outlive the
    // load.
    std::function<void()> onLoad = [] {};
    int failuresLeft = 0;
    bool finishSucceeds = true;
    std::string lettersRead;
    std::thread::id loadThread;
    std::thread::id finishThread;
};

/// Scratch that counts its objects alive, and remembers the thread that destroyed the last one.
struct CountedScratch
{
    CountedScratch() { ++alive; }
    ~CountedScratch()
    {
        --alive;
        destroyedOn = std::this_thread::get_id();
    }

    // Atomic because worker threads change it while the test thread reads it.
    static inline std::atomic<int> alive = 0;
    static inline std::thread::id destroyedOn;
};

class BackgroundLoader : public testing::Test
{
protected:
    ProbeRequest& Make() { return requests.emplace_back(file); }

    void PushAll()
    {
        for (ProbeRequest& request : requests)
            GlobalRequestQueue().Push(&request);
    }

    ptrdiff_t CountReady() const { return std::ranges::count_if(requests, &CLoadRequest::IsReady); }

    test::CTempFolder folder;
    const std::string file = folder.Write("part.bin", "abcd");
    // A list, because the queue holds raw pointers and the tests hold references, which must
    // survive later calls to Make.
    std::list<ProbeRequest> requests;
    // Declared after the requests, so it is destroyed before them, while its threads may still use
    // them.
    std::optional<CBackgroundLoader> loader{std::in_place};
};
} // namespace

TEST_F(BackgroundLoader, ParsesOffTheMainThreadAndFinishesTenAFrameOnIt)
{
    for (int i = 0; i < 25; ++i)
        Make();
    PushAll();
    loader->Start();
    loader->WaitIdle();
    // Idle means parsed, not ready: Finish still waits for FinishLoaded.
    EXPECT_EQ(CountReady(), 0);

    for (const int ready : {10, 20, 25})
    {
        loader->FinishLoaded();
        EXPECT_EQ(CountReady(), ready);
    }
    EXPECT_NE(requests.back().loadThread, std::this_thread::get_id());
    EXPECT_EQ(requests.back().finishThread, std::this_thread::get_id());
}

TEST_F(BackgroundLoader, TriesAFailedParseFourTimesFromTheStartOfTheFile)
{
    ProbeRequest& late = Make();
    late.failuresLeft = 3;
    ProbeRequest& hopeless = Make();
    hopeless.failuresLeft = 4;
    ProbeRequest& unfinished = Make();
    unfinished.finishSucceeds = false;
    const ProbeRequest& missing = requests.emplace_back(folder.Path("missing.bin"));
    PushAll();
    loader->Start();
    loader->Stop();

    EXPECT_EQ(late.lettersRead, "aaaa");
    EXPECT_EQ(hopeless.lettersRead, "aaaa");
    EXPECT_EQ(missing.lettersRead, "");
    EXPECT_TRUE(late.IsReady());
    // Only the late one is ready: one ran out of attempts, one failed in Finish and one had no
    // file to open.
    EXPECT_EQ(CountReady(), 1);
}

TEST_F(BackgroundLoader, StopWaitsForTheRequestInAWorkersHands)
{
    std::atomic<bool> inHand = false;
    Make().onLoad = [&] {
        inHand = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    PushAll();
    loader->Start();
    // Without this wait, Stop could come before a worker has taken the request, and the test would
    // not cover a load in progress.
    ASSERT_TRUE(test::WaitUntil([&] { return inHand.load(); }));

    loader->Stop();
    EXPECT_EQ(CountReady(), 1);
}

TEST_F(BackgroundLoader, LoadingGoesOnAfterAStopAndWithTheNextLoader)
{
    loader->Start();
    loader->Stop();
    GlobalRequestQueue().Push(&Make());
    // Destroys the stopped loader and builds another. The request pushed in between is ready
    // afterwards, although Start has not been called again.
    loader.emplace();
    EXPECT_EQ(CountReady(), 1);

    loader->Start();
    loader->Stop();
    GlobalRequestQueue().Push(&Make());
    loader->Stop();
    EXPECT_EQ(CountReady(), 2);
}

TEST_F(BackgroundLoader, ItsThreadsFreeTheirScratchBeforeTheyEnd)
{
    constexpr size_t kLargeMesh = 1 << 16;
    Make().onLoad = [] {
        CThreadScratch::Get<CountedScratch>();
        std::vector<NormalMeshVertex> parsed = TakeSpareVertices<NormalMeshVertex>(kLargeMesh);
        GiveBackVertices(parsed);
    };
    const int before = CountedScratch::alive;
    const test::HeapCounts use = test::HeapUseOf([&] {
        PushAll();
        loader->Start();
        loader->Stop();
        // Destroyed inside the measured block, so that memory the loader itself held is not
        // counted as left over.
        loader.reset();
    });
    EXPECT_EQ(CountedScratch::alive, before);
    EXPECT_EQ(CountedScratch::destroyedOn, requests.back().loadThread);
    // The spare vertices alone are larger.
    EXPECT_LT(use.liveBytes, static_cast<int64_t>(kLargeMesh));
}
