/*
 * Runs IsValidCode over a table of codes and expects it to judge the first four bytes alone, by
 * ASCII rules.
 */
#include "client/ui/character/CodeRule.h"

#include <gtest/gtest.h>

#include <string_view>

namespace
{
TEST(CodeRule, FourAsciiLettersOrDigitsPassAndAnythingElseAmongTheFirstFourFails)
{
    struct Case
    {
        std::string_view code;
        bool valid;
    };
    // "abcde" passes because its fifth character doesn't count, while "abc" fails for want of a
    // fourth. The last code ends in a lead byte without its second byte, which must fail as well.
    const Case cases[] = {{"1234", true},
                          {"aZ09", true},
                          {"ZZZZ", true},
                          {"abcde", true},
                          {"abc", false},
                          {"", false},
                          {"12 4", false},
                          {"a b1", false},
                          {"12-4", false},
                          {"ab-1", false},
                          // Korean characters, of two bytes each in the code page, before and among the first four.
                          {"\xB0\xA1\x31\x32", false},
                          {"123\xC0", false}};
    for (const Case& test : cases)
        EXPECT_EQ(IsValidCode(test.code), test.valid) << test.code;
}
} // namespace
