/*
 * Checks how CResourceRegistry shares, counts and purges resources, and how CResourceLoader loads
 * them. Get returns one object per kind and name and has it loaded; the loader parses on its own
 * thread, and FinishLoaded then finishes five a call on the caller's thread. A resource with no
 * users stays in the registry until Update finds more than seventy and frees up to five. Leaf and
 * Parent stand for real resources and count what happens to them.
 */
#include "client/engine/graphics/resource/ResourceFactory.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "client/engine/graphics/resource/ResourceRef.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace
{
constexpr ResourceKind kLeaf = ResourceKind::Texture;
constexpr ResourceKind kParent = ResourceKind::Mesh;

/// Parses any file that starts with "+".
struct Leaf : CFileResource
{
    Leaf() { ++alive; }
    ~Leaf() override { --alive; }

    bool Load() override
    {
        loadThread = std::this_thread::get_id();
        ++attempts;
        char mark = 0;
        GetBuffer()->Read(&mark, 1, 1);
        // An empty file leaves the mark at 0 and so fails as well.
        return mark == '+';
    }

    bool Finish() override
    {
        ++finished;
        // This result does not keep a leaf from counting as loaded: GetLoaded succeeds after it.
        return false;
    }

    static inline int alive = 0;
    static inline int finished = 0;
    int attempts = 0;
    std::thread::id loadThread;
};

/// Asks for a leaf as it finishes, as a mesh does for its textures.
struct Parent : Leaf
{
    bool Finish() override
    {
        // Same name but another kind, so this is a new resource, requested while the loader is
        // still busy finishing its parent.
        child = {kLeaf, GetName()};
        return true;
    }

    ResourceRef<Leaf> child;
};

class ResourceRegistry : public testing::Test
{
protected:
    ResourceRegistry()
    {
        // Static, so it would carry over from the test before.
        Leaf::finished = 0;
        factory.Register<Leaf>(kLeaf);
        factory.Register<Parent>(kParent);
        registry->Init();
        loader->Start();
    }

    // Numbers the files, so each call names a new resource.
    std::string NewFile(std::string_view text = "+") { return folder.Write(std::to_string(files++), text); }

    std::vector<ResourceRef<Leaf>> GetNew(int count, ResourceKind kind = kLeaf)
    {
        std::vector<ResourceRef<Leaf>> resources;
        while (count-- > 0)
            resources.emplace_back(kind, NewFile());
        return resources;
    }

    size_t CountAfterUpdate()
    {
        registry->Update();
        return registry->GetCount(kLeaf);
    }

    test::CTempFolder folder;
    int files = 0;
    CResourceFactory factory;
    std::optional<CResourceRegistry> registry{std::in_place, factory};
    // Declared last and so destroyed first, before the registry whose resources it may be loading.
    std::optional<CResourceLoader> loader{std::in_place};
};
} // namespace

TEST_F(ResourceRegistry, SharesByKindAndExactName)
{
    CFileResource* first = registry->Get(kLeaf, "ab.dds");
    EXPECT_EQ(registry->Get(kLeaf, "ab.dds"), first);
    EXPECT_EQ(first->GetUseCount(), 2);
    EXPECT_NE(registry->Get(kLeaf, "AB.dds"), first);
    EXPECT_NE(registry->Get(kParent, "ab.dds"), first);
    // The fixture registers no factory entry for this kind.
    EXPECT_EQ(registry->Get(ResourceKind::Octree, "ab.dds"), nullptr);

    // One release more than the two uses. The surplus must not push the count below zero, or the
    // next Get would not bring it to 1.
    for (int i = 0; i < 3; ++i)
        registry->Release(kLeaf, "ab.dds");
    registry->Release(kLeaf, "unknown.dds");
    EXPECT_EQ(registry->Get(kLeaf, "ab.dds"), first);
    EXPECT_EQ(first->GetUseCount(), 1);
}

TEST_F(ResourceRegistry, AResourceTakenUpAgainAndAgainKeepsNothingMore)
{
    // A name this long needs a heap block of its own, so any copy kept per round would show in the
    // count.
    const std::string name = NewFile() + " with a name too long to sit inside a string";
    // The first round runs outside the measurement, because creating the resource may allocate
    // things that stay.
    registry->Get(kLeaf, name);
    registry->Release(kLeaf, name);
    const test::HeapCounts use = test::HeapUseOf([&] {
        for (int i = 0; i < 100; ++i)
        {
            registry->Get(kLeaf, name);
            registry->Release(kLeaf, name);
            registry->Update();
        }
        // A load still under way on the loader's thread holds its file until it ends.
        loader->WaitIdle();
        registry->Update();
    });
    // May be negative, since blocks from before the measurement can be freed within it.
    EXPECT_LE(use.liveBlocks, 0);
}

TEST_F(ResourceRegistry, LoadsOffTheMainThreadAndFinishesFiveAFrame)
{
    const auto resources = GetNew(12);
    // If a retry went on from the second byte it would read "+" and succeed, so four failed
    // attempts prove that each starts at the beginning.
    const ResourceRef<Leaf> damaged(kLeaf, NewFile("-+"));
    loader->WaitIdle();
    EXPECT_FALSE(resources[0].GetLoaded());

    for (const int finished : {5, 10, 12})
    {
        loader->FinishLoaded();
        EXPECT_EQ(Leaf::finished, finished);
    }
    EXPECT_TRUE(resources[11].GetLoaded());
    EXPECT_NE(resources[11]->loadThread, std::this_thread::get_id());
    EXPECT_FALSE(damaged.GetLoaded());
    EXPECT_EQ(damaged->attempts, 4);
}

TEST_F(ResourceRegistry, LoadsAtOnceWhileTheKindHasCredit)
{
    // An end without a begin must not leave a debt. Counting from 0, the next calls give 1, 2 and
    // 1, so one credit remains; from -1 none would.
    registry->EndSyncLoad(kLeaf);
    registry->BeginSyncLoad(kLeaf);
    registry->BeginSyncLoad(kLeaf);
    registry->EndSyncLoad(kLeaf);
    EXPECT_TRUE(GetNew(1)[0].GetLoaded());
    EXPECT_FALSE(GetNew(1, kParent)[0].GetLoaded());
    EXPECT_FALSE(ResourceRef<Leaf>(kLeaf, folder.Path("missing")).GetLoaded());
    // A load at once gets a single attempt, where the loader's thread makes four.
    EXPECT_EQ(ResourceRef<Leaf>(kLeaf, NewFile("-"))->attempts, 1);

    registry->EndSyncLoad(kLeaf);
    EXPECT_FALSE(GetNew(1)[0].GetLoaded());
}

TEST_F(ResourceRegistry, KeepsSeventyIdleResourcesAndFreesTheExcessFiveAtATime)
{
    // The returned vector dies with this statement, which leaves seventy resources without a user.
    GetNew(70);
    // Finishes the pending loads, since an unloaded resource is not purged.
    loader->Stop();
    EXPECT_EQ(CountAfterUpdate(), 70u);

    const auto held = GetNew(12);
    // Held resources count towards the seventy too: 70 + 12 = 82, then 5, 5 and 2 idle ones go.
    for (const size_t count : {77, 72, 70, 70})
        EXPECT_EQ(CountAfterUpdate(), count);
    EXPECT_EQ(Leaf::alive, 70);
}

TEST_F(ResourceRegistry, NeverPurgesWhatIsUnloadedOrTakenAgain)
{
    const std::string revivedFile = NewFile();
    registry->Get(kLeaf, folder.Path("missing"));
    registry->Release(kLeaf, folder.Path("missing"));
    registry->Get(kLeaf, revivedFile);
    registry->Release(kLeaf, revivedFile);
    const ResourceRef<Leaf> revived(kLeaf, revivedFile);
    GetNew(1);
    const auto held = GetNew(72);
    loader->Stop();

    // One missing, one revived, one idle and 72 held make 75. The excess is five, but only the
    // idle one may go.
    EXPECT_EQ(CountAfterUpdate(), 74u);
    EXPECT_EQ(revived->GetName(), revivedFile);
}

TEST_F(ResourceRegistry, ResourcesBeyondAFullQueueLoadOnLaterFrames)
{
    // Swaps the running loader for one not yet started, so the requests pile up beyond what the
    // queue holds.
    loader.emplace();
    const auto resources = GetNew(520);
    loader->Start();
    // 104 frames of five are exactly 520, so no frame may finish fewer than five.
    for (int frame = 0; frame < 104; ++frame)
    {
        loader->WaitIdle();
        loader->FinishLoaded();
    }
    EXPECT_EQ(Leaf::finished, 520);
}

TEST_F(ResourceRegistry, TeardownDuringLoadingLeavesNothingBehind)
{
    const auto parents = GetNew(100, kParent);
    loader.reset();
    // Parent::Finish does not count itself, so these are the hundred leaves requested during the
    // loader's teardown.
    EXPECT_EQ(Leaf::finished, 100);

    registry.reset();
    EXPECT_EQ(Leaf::alive, 0);
    // The registry frees resources that are still referenced, and the references then test as
    // empty.
    EXPECT_FALSE(parents[0]);
}
