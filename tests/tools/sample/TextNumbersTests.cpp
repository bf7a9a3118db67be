#include "tools/sample/writers/ScriptImageWriter.h"
#include "tools/sample/writers/TextNumbers.h"

#include <gmock/gmock.h>
#include <stdexcept>
#include <string>

namespace
{
using testing::HasSubstr;
using testing::Not;

/// The natives that the game's text table loader registers, as every text script declares them.
constexpr char kNatives[] = "void AddString(int number, string text); void AddString(string text); "
                            "void TavNation(int, int, string);\n";

/// What the check refuses the source with, or nothing when it passes.
std::string RefusalOf(const std::string& texts)
{
    try
    {
        sample::CheckTextNumbers(sample::CompileScript(kNatives + texts));
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}

TEST(TextNumbers, ANumberGivenTwiceIsRefusedWithAllItsTexts)
{
    struct Case
    {
        const char* texts;
        const char* refusal;
    };
    const Case cases[] = {
        {R"(AddString(1240, "The guild is full."); AddString(1240, "You do not have enough gold.");)",
         R"(text 1240 is defined twice: "The guild is full.", "You do not have enough gold.")"},
        // The next number after an explicit one runs into a later explicit one.
        {R"(AddString(10, "a"); AddString("b"); AddString(11, "c");)", R"(text 11 is defined twice: "b", "c")"},
        // Numbers that the script computes count as well as written ones.
        {R"(int base = 2160; AddString(base + 4, "Save"); AddString(2164, "OK");)",
         R"(text 2164 is defined twice: "Save", "OK")"},
        // The same text again is still a second definition.
        {R"(AddString(24, "Wait."); TavNation(1, 1, "x"); AddString(24, "Wait.");)",
         R"(text 24 is defined twice: "Wait.", "Wait.")"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(RefusalOf(c.texts), HasSubstr(c.refusal)) << c.texts;
}

TEST(TextNumbers, EveryRepeatedNumberIsNamedAndNoOther)
{
    const std::string refusal = RefusalOf(R"(
        AddString(5, "one"); AddString(6, "two"); AddString(5, "three");
        AddString(7, "four"); AddString(7, "five"); AddString(7, "six");)");
    EXPECT_THAT(refusal, HasSubstr("text 5 is defined twice"));
    EXPECT_THAT(refusal, HasSubstr(R"(text 7 is defined 3 times: "four", "five", "six")"));
    EXPECT_THAT(refusal, Not(HasSubstr("text 6")));
}

TEST(TextNumbers, DistinctNumbersPassWhateverTheirTexts)
{
    EXPECT_EQ(RefusalOf(R"(
        AddString(10, "a"); AddString("b"); AddString(12, "a");
        for (int i = 0; i < 3; i++) AddString(100 + i, "row");)"),
              "");
}
} // namespace
