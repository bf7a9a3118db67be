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
