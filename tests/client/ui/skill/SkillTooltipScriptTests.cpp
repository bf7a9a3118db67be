/*
 * Feeds small Lua texts to the tooltip script library and checks the records and lines that come
 * out. Loading runs the whole text at once: its SkillTooltip calls fill one record per skill id,
 * and the functions it defines stay for later. A description then takes two steps in order:
 * PushValues hands the numbers to SetValue1 and SetValue2, and GetDescription calls the function
 * named after the skill and grade and splits its answer into lines. The last two tests check the
 * helpers for ids and text without a script.
 */
#include "client/core/GameData.h"
#include "client/ui/skill/SkillTooltipScript.h"

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;

/// A script that describes two skills, begins one of them twice, and misuses the library in the ways a broken file
/// might.
constexpr std::string_view kScript = R"(
SkillTooltip.SkillBegin("0x8602")
SkillTooltip.SkillType("Chant")
SkillTooltip.SkillGradeName("War Song")
SkillTooltip.SkillGrade("Grade 1")
SkillTooltip.SkillGrade("Grade 2")
SkillTooltip.SkillGrade("Grade 3")
SkillTooltip.SkillDesc("2@Raises attack by 12.3456 percent.\\\\Lasts 7.5 seconds.\\")
SkillTooltip.SkillEnd()

SkillTooltip.SkillBegin("34306")
SkillTooltip.SkillType("Cast")
SkillTooltip.SkillEnd()

SkillTooltip.SkillBegin("0x1f")
SkillTooltip.SkillType()
SkillTooltip.SkillGrade({})
SkillTooltip.SkillGradeName(12)
SkillTooltip.SkillEnd()
SkillTooltip.SkillType("outside")
SkillTooltip.SkillDesc()

function SetValue1(...) count1 = select("#", ...) end
function SetValue2(...) count2, grade, level = select("#", ...), select(14, ...) end
function SkillToolTipDesc_0x8602_2(weapon)
    return "Values " .. count1 .. " " .. count2 .. "\\\\grade " .. grade .. " level " .. level .. "\\0@45.75%"
end
function SkillToolTipDesc_0x1f_1(weapon) return {} end
function SkillToolTipDesc_0x1f_2(weapon) error("broken") end
)";

class SkillTooltipScript : public testing::Test
{
protected:
    // Declared before the script, so it is built first and destroyed last.
    CGameData game;
    CSkillTooltipScript script;
};

TEST_F(SkillTooltipScript, TheScriptBuildsOneRecordPerSkillAndTheFirstBeginWins)
{
    // Constructing the object is enough to make it the shared instance; no load has to come first.
    EXPECT_EQ(CSkillTooltipScript::GetInstance(), &script);
    script.LoadScriptText(kScript);
    // Three begins leave two records, because 34306 is 0x8602 in decimal (8 * 4096 + 6 * 256 + 2).
    ASSERT_EQ(script.GetRecords().size(), 2u);

    const SkillTooltipRecord* chant = script.FindRecord(0x8602);
    ASSERT_NE(chant, nullptr);
    EXPECT_EQ(chant->kind, "Chant") << "the decimal begin of the same skill fills a record that nobody finds";
    EXPECT_EQ(chant->gradeName, "War Song");
    EXPECT_THAT(chant->gradeLines, ElementsAre("Grade 1", "Grade 2", "Grade 3"));
    // Digits are cut, not rounded: rounding would give 12.35. Neither the doubled backslash
    // between the sentences nor the one at the end yields an empty line.
    EXPECT_THAT(chant->descriptionLines, ElementsAre("Raises attack by 12.34 percent.", "Lasts 7.5 seconds."));

    // Missing and wrong arguments change nothing, and calls outside a record are ignored.
    const SkillTooltipRecord* broken = script.FindRecord(0x1F);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->kind, "");
    // A number is accepted where text is expected, while the table given to SkillGrade adds no
    // line.
    EXPECT_EQ(broken->gradeName, "12");
    EXPECT_TRUE(broken->gradeLines.empty());
    EXPECT_EQ(script.FindRecord(0x8603), nullptr);

    // Loading again starts from nothing.
    script.LoadScriptText("SkillTooltip.SkillBegin('5')");
    EXPECT_EQ(script.FindRecord(0x8602), nullptr);
    // The record is found although this script never calls SkillEnd.
    EXPECT_NE(script.FindRecord(5), nullptr);
}

TEST_F(SkillTooltipScript, TheDescriptionIsComputedFromTheValuesHandedOver)
{
    script.LoadScriptText(kScript);
    // SetValue2 receives fifteen arguments, and select(14, ...) takes the last two, which are the
    // grade 1 and the level 4 given here.
    script.PushValues(1, 4);
    std::vector<std::string> lines;
    // Grades count from one here but from zero in PushValues, so the pushed grade 1 belongs to the
    // function ending in _2.
    script.GetDescription(0x8602, 2, lines);
    EXPECT_THAT(lines, ElementsAre("Values 20 15", "grade 1 level 4", "45%"));

    // A function that fails, or that is missing, shows the interpreter's message; one that answers no text, nothing.
    lines.clear();
    // The function name spells the id in lower-case hexadecimal, so 0x1F leads to
    // SkillToolTipDesc_0x1f_2.
    script.GetDescription(0x1F, 2, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("broken"));
    lines.clear();
    script.GetDescription(0x1F, 3, lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("nil"));
    lines.clear();
    script.GetDescription(0x1F, 1, lines);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SkillTooltipScript, AScriptWithoutItsValueFunctionsCostsOnlyTheirLines)
{
    // The error ends the run before SkillType, so the kind stays empty, and the text defines
    // neither the value functions nor a description function.
    script.LoadScriptText("SkillTooltip.SkillBegin('0x10') error('stops here') SkillTooltip.SkillType('Cast')");
    ASSERT_NE(script.FindRecord(0x10), nullptr) << "what ran before the error stays";
    EXPECT_EQ(script.FindRecord(0x10)->kind, "");
    script.PushValues(0, 1);
    std::vector<std::string> lines;
    script.GetDescription(0x10, 1, lines);
    EXPECT_EQ(lines.size(), 1u);
    // A file that cannot be loaded still clears the records of the load before.
    script.LoadScript("no such file.gsf");
    EXPECT_TRUE(script.GetRecords().empty());
}

TEST(SkillTooltipIds, HexadecimalAndDecimalNameTheSameSkill)
{
    // After 0x at most four digits count, so 0x12345 gives 0x1234, and reading stops at the first
    // character that is no digit, so 0x1g gives 1. No digits at all give 0.
    for (const auto& [text, id] : std::initializer_list<std::pair<std::string_view, uint16_t>>{{"0x8602", 0x8602},
                                                                                               {"0xabCD", 0xABCD},
                                                                                               {"34306", 0x8602},
                                                                                               {"0x12", 0x12},
                                                                                               {"0x", 0},
                                                                                               {"0x12345", 0x1234},
                                                                                               {"0x1g", 1},
                                                                                               {"", 0}})
        EXPECT_EQ(ParseSkillTooltipId(text), id) << text;
}

TEST(SkillTooltipDecimals, TheMarkerKeepsThatManyDigitsAfterEachFullStop)
{
    for (const auto& [piece, shown] : std::initializer_list<std::pair<std::string_view, std::string_view>>{
             {"0@45.75%", "45%"},
             {"3@1.2", "1.2"},
             {"2@12.34 next", "12.34 next"},
             {"2@Damage 12.3456 and 7.5", "Damage 12.34 and 7.5"},
             {"Damage 12.3456", "Damage 12.3456"},
             {"x@1.55", "1"},
             {"1@", ""},
         })
        EXPECT_EQ(ApplyDecimalMarker(piece), shown) << piece;

    // The result is 302 characters long and must come out whole, so a fixed buffer of 256 would
    // not do.
    const std::string longPiece = "1@" + std::string(300, '7') + ".25";
    EXPECT_EQ(ApplyDecimalMarker(longPiece), std::string(300, '7') + ".2");

    std::vector<std::string> lines;
    // With the C++ escapes resolved, runs of two, three and one backslashes separate the words; a
    // run of any of these lengths is one break.
    AppendPieces("\\\\first\\\\\\second\\third\\\\", lines);
    EXPECT_THAT(lines, ElementsAre("first", "second", "third"));
}
} // namespace
