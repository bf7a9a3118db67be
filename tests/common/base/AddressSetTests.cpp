/*
 * Checks `CAddressSet` against `std::unordered_set` over long random runs of inserts and removals,
 * then its handling of null and of `Clear`. Addresses are taken from one static block, so the same
 * number gives the same address throughout.
 */
#include "common/base/AddressSet.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>

namespace
{
/// Addresses from a small range, so that runs of neighbouring slots form and are cut into by removals.
const void* AddressNumber(uint32_t number)
{
    static char block[4096];
    return &block[number % sizeof block];
}

TEST(AddressSet, HoldsWhatAHashSetHoldsThroughInsertsAndRemovals)
{
    std::mt19937 random(7);
    // A range of 8 soon fills up and repeats its addresses, while 4096 uses the whole block. The
    // fixed seed repeats the same steps in every run.
    for (const uint32_t range : {8u, 60u, 600u, 4096u})
    {
        CAddressSet set;
        std::unordered_set<const void*> expected;
        for (int step = 0; step < 20000; ++step)
        {
            const void* address = AddressNumber(random() % range);
            // About one step in three removes, often an address that is not there, and many
            // inserts are duplicates; neither may change the size.
            if (random() % 3 == 0)
            {
                set.Erase(address);
                expected.erase(address);
            }
            else
            {
                set.Insert(address);
                expected.insert(address);
            }
            ASSERT_EQ(set.Size(), expected.size()) << "range " << range << ", step " << step;
        }
        for (uint32_t number = 0; number < range; ++number)
        {
            const void* address = AddressNumber(number);
            EXPECT_EQ(set.Contains(address), expected.contains(address)) << "range " << range << ", " << number;
        }
    }
}

TEST(AddressSet, HoldsNoNullAndIsEmptyAfterAClear)
{
    CAddressSet set;
    EXPECT_FALSE(set.Contains(nullptr));
    set.Insert(nullptr);
    EXPECT_EQ(set.Size(), 0u);
    for (uint32_t number = 0; number < 100; ++number)
        set.Insert(AddressNumber(number));
    set.Clear();
    EXPECT_EQ(set.Size(), 0u);
    EXPECT_FALSE(set.Contains(AddressNumber(5)));
    // A cleared set can be filled again.
    set.Insert(AddressNumber(5));
    EXPECT_TRUE(set.Contains(AddressNumber(5)));
}
} // namespace
