/*
 * Checks the test support itself: heap counting, observed system boxes, hex notation and the code
 * page.
 */
#include "tests/support/heap/HeapCounter.h"
#include "tests/support/Hex.h"
#include "tests/support/windows/ObservedBoxes.h"

#include <gmock/gmock.h>

TEST(Support, TheAllocatorCountsBlocksAndPoisonsFreedOnes)
{
    // Volatile keeps the compiler from removing the allocation.
    const volatile uint8_t* volatile block = nullptr;
    const test::HeapCounts made = test::HeapUseOf([&] { block = new uint8_t[100](); });
    const test::HeapCounts freed = test::HeapUseOf([&] { delete[] block; });

    // The first number counts allocations only; the others are net changes, so freeing gives 0, -1
    // and -100.
    EXPECT_THAT(made, testing::FieldsAre(1, 1, 100));
    EXPECT_THAT(freed, testing::FieldsAre(0, -1, -100));
    EXPECT_EQ(uint8_t{block[99]}, 0xDD);
}

TEST(Support, SystemBoxesAreObservedAndAnswered)
{
    const test::CObservedBoxes boxes(IDNO);
    EXPECT_EQ(ShowSystemBox("Go on?", "Question", MB_YESNO), IDNO);
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre("Go on?"));
}

TEST(Support, HexReadsDigitsRepeatsAndText)
{
    // "00*2" repeats a byte, and quoted text keeps its spaces.
    EXPECT_EQ(test::Hex("FF 0102 00*2 'a b'"), (Bytes{0xFF, 1, 2, 0, 0, 'a', ' ', 'b'}));
    EXPECT_THROW(test::Hex("F"), std::invalid_argument);
    EXPECT_THROW(test::Hex("0G"), std::invalid_argument);
}

TEST(Support, TextIsInTheKoreanCodePage)
{
    EXPECT_EQ(GetACP(), 949u);
    EXPECT_STREQ("한", "\xC7\xD1");
}
