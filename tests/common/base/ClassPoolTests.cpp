/*
 * Checks where pooled objects lie in memory, comparing addresses rather than asking the pool.
 * CPooledThing takes its storage from a class pool, and CLargerThing inherits that arrangement at
 * another size. The tests force other allocations in between and free objects in a set order to
 * see which place comes next.
 */
#include "common/base/ClassPool.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
class CPooledThing
{
public:
    GAME_CLASS_POOL(CPooledThing)

    virtual ~CPooledThing() = default;
    uint64_t value = 0;
    std::string name;
};

class CLargerThing final : public CPooledThing
{
public:
    char extra[200] = {};
};

uintptr_t Address(const void* object)
{
    return reinterpret_cast<uintptr_t>(object);
}
} // namespace

TEST(ClassPool, ObjectsMadeInTurnLieSideBySideWhateverIsAllocatedBetween)
{
    std::vector<std::unique_ptr<CPooledThing>> things;
    std::vector<std::unique_ptr<char[]>> between;
    for (int i = 0; i < 8; ++i)
    {
        things.push_back(std::make_unique<CPooledThing>());
        // These blocks and the long names below would push the objects apart if they shared the
        // general heap.
        between.push_back(std::make_unique<char[]>(3000));
        things.back()->name.assign(100, 'x');
    }
    for (size_t i = 1; i < things.size(); ++i)
        EXPECT_EQ(Address(things[i].get()) - Address(things[i - 1].get()), sizeof(CPooledThing)) << i;
}

TEST(ClassPool, FreedPlaceIsTakenByTheNextObjectAndOtherSizesUseTheHeap)
{
    auto first = std::make_unique<CPooledThing>();
    auto second = std::make_unique<CPooledThing>();
    const uintptr_t place = Address(second.get());
    second.reset();
    EXPECT_EQ(Address(std::make_unique<CPooledThing>().get()), place);

    // A derived object of another size comes from the heap and goes back there through the base's destructor.
    std::unique_ptr<CPooledThing> larger = std::make_unique<CLargerThing>();
    larger->name.assign(100, 'y');
    // Had this storage joined the pool, the next CPooledThing would land there instead of at
    // place.
    larger.reset();
    EXPECT_EQ(Address(std::make_unique<CPooledThing>().get()), place);
}
