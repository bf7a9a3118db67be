#include "tests/support/heap/Census.h"
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/Hex.h"

#include <gmock/gmock.h>

#include <string>

TEST(Support, HexReadsDigitsRepeatsAndText)
{
    EXPECT_EQ(test::Hex("FF 0102 00*2 'a b'"), (Bytes{0xFF, 1, 2, 0, 0, 'a', ' ', 'b'}));
    EXPECT_THROW(test::Hex("F"), std::invalid_argument);
    EXPECT_THROW(test::Hex("0G"), std::invalid_argument);
    // A count that runs on into the next group's digits.
    EXPECT_THROW(test::Hex(std::string("00000000*8") + "00000000 00"), std::invalid_argument);
}

TEST(Support, TheHeapIsCountedInEveryPreset)
{
    char* volatile block = nullptr;
    EXPECT_THAT(test::HeapUseOf([&] { block = new char[100]; }), testing::FieldsAre(1, 1, 100));
    EXPECT_THAT(test::HeapUseOf([&] { delete[] block; }), testing::FieldsAre(0, -1, -100));
}

TEST(Support, AGrowthLeavesOutWhatWasMadeAsBeforeThroughAnotherCaller)
{
    // One maker and what it was made for, reached by the window's two ways in; and a maker with one way in.
    const auto stack = [](uintptr_t maker, uintptr_t caller) {
        test::MakerStack calls{};
        calls[0] = maker;
        calls[1] = maker + 1;
        calls[2] = caller;
        return calls;
    };
    const auto group = [](const test::MakerStack& calls, int64_t count, int64_t bytes) {
        return test::CensusGroup{.kind = "heap", .stack = calls, .count = count, .bytes = bytes};
    };
    const test::Census earlier =
        test::Grouped({group(stack(0x100, 0x900), 11, 8536), group(stack(0x200, 0x900), 1, 64)});
    const test::Census later = test::Grouped(
        {group(stack(0x100, 0x950), 11, 8536), group(stack(0x200, 0x900), 2, 128), group(stack(0x300, 0x900), 3, 96)});
    test::Census more = test::GrowthBetween(earlier, later);
    test::Census fewer = test::GrowthBetween(later, earlier);
    ASSERT_EQ(more.size(), 3u);
    ASSERT_EQ(fewer.size(), 1u);

    // Sharing only the maker's own calls is enough; a third shared call is not there.
    test::Census strict = more;
    test::Census strictFewer = fewer;
    EXPECT_EQ(test::DropMoves(strict, strictFewer, 3), 0u);
    EXPECT_EQ(strict.size(), 3u);

    EXPECT_EQ(test::DropMoves(more, fewer, 2), 1u);
    EXPECT_TRUE(fewer.empty());
    // What did grow is kept, the largest first: one more of the second maker, and the new third.
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[0].stack[0], 0x300u);
    EXPECT_EQ(more[1].stack[0], 0x200u);
    EXPECT_EQ(more[1].count, 1);
}
