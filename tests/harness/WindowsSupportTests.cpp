#include "tests/support/windows/ObservedBoxes.h"

#include <gmock/gmock.h>

TEST(Support, FreedBlocksArePoisoned)
{
    const volatile uint8_t* volatile block = new uint8_t[100]();
    delete[] block;
    EXPECT_EQ(uint8_t{block[99]}, 0xDD);
}

TEST(Support, SystemBoxesAreObservedAndAnswered)
{
    const test::CObservedBoxes boxes(IDNO);
    EXPECT_EQ(ShowSystemBox("Go on?", "Question", MB_YESNO), IDNO);
    EXPECT_THAT(boxes.Texts(), testing::ElementsAre("Go on?"));
}

TEST(Support, TextIsInTheKoreanCodePage)
{
    EXPECT_EQ(GetACP(), 949u);
    EXPECT_STREQ("한", "\xC7\xD1");
}
