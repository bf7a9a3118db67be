/*
 * Fills skill tooltip windows from a small script and reads their controls back: texts, row
 * colours, list sizes and the heading colour. Show with a skill id, grade and level finds the
 * script's record and fills the lists from it, unless the same state is already shown; Show(true)
 * is a separate call that makes the window visible. No test hands the script to a window, so the
 * fixture has to create and load it before the window is asked to show a skill.
 */
#include "client/core/GameData.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "client/ui/skill/SkillTooltipWindow.h"
#include "tests/support/gui/GUITest.h"

namespace
{
using Control = CSkillTooltipWindow::Control;

// Just one description function exists, for the second grade of 0x8105. With grade 1 its sum is 1
// * 1.25 = 1.25, which the marker 1@ cuts to 1.2.
constexpr std::string_view kScript = R"(
function SetValue1(...) attack = select(7, ...) end
function SetValue2(...) grade, level = select(14, ...) end
SkillTooltip.SkillBegin("0x8105")
SkillTooltip.SkillType("Chant")
SkillTooltip.SkillGradeName("Battle Cry")
SkillTooltip.SkillGrade("Grade 1")
SkillTooltip.SkillGrade("Grade 2")
SkillTooltip.SkillGrade("Grade 3")
SkillTooltip.SkillDesc("Heartens your party.\\While it lasts.")
SkillTooltip.SkillEnd()
SkillTooltip.SkillBegin("0x8102")
SkillTooltip.SkillType("cast")
SkillTooltip.SkillGradeName("Power Strike")
SkillTooltip.SkillEnd()
SkillTooltip.SkillBegin("0x4001")
SkillTooltip.SkillType("Action")
SkillTooltip.SkillGradeName("Gestures")
SkillTooltip.SkillEnd()
function SkillToolTipDesc_0x8105_2(weapon) return "1@Attack +" .. (grade * 1.25) .. "%\\level " .. level end
)";

class SkillTooltipWindows : public test::GUITest
{
protected:
    // The members are built before this body runs, so the script object is ready to load the text.
    SkillTooltipWindows() : GUITest(800, 600) { script.LoadScriptText(kScript); }

    static std::vector<std::string> Rows(const CSkillTooltipWindow& window, Control list)
    {
        std::vector<std::string> rows;
        const auto& box = window.Get<CGUIListBox>(list);
        for (int row = 0; row < box.GetRowCount(); ++row)
            rows.push_back(*box.GetRowText(row));
        return rows;
    }

    CGameData game;
    CSkillTooltipScript script;
};

TEST_F(SkillTooltipWindows, AChantShowsItsGradesValuesAndHelpUnderAnOliveHeading)
{
    CSkillTooltipExDlg window;
    EXPECT_EQ(GetSkillTooltipExDlg(), &window);
    window.SetShortDescription("Heartens your party while it lasts.");
    // The grade counts from zero: 1 means Grade 2, the description function ending in _2 and row 1
    // of the grade list.
    ASSERT_TRUE(window.Show(0x8105, 1, 3, 0));
    window.Show(true);

    EXPECT_EQ(window.Get<CGUILabel>(Control::Kind).GetText(), "Chant");
    EXPECT_EQ(window.Get<CGUILabel>(Control::NameCaption).GetText(), "Battle Cry");
    EXPECT_EQ(window.GetHeadingColour(), 0xFF6F5D0Fu);
    EXPECT_EQ(Rows(window, Control::Grades), (std::vector<std::string>{"Grade 1", "Grade 2", "Grade 3"}));
    const auto& grades = window.Get<CGUIListBox>(Control::Grades);
    EXPECT_EQ(grades.GetTextRow(1)->normalColor, CSkillTooltipWindow::kCurrentGradeColour);
    EXPECT_EQ(grades.GetTextRow(0)->normalColor, 0xFFFFFFFFu);
    // These rows come from the script's SkillDesc, not from the short description set above, which
    // is worded as one sentence.
    EXPECT_EQ(Rows(window, Control::Descriptions),
              (std::vector<std::string>{"Heartens your party.", "While it lasts."}));
    EXPECT_EQ(Rows(window, Control::Values), (std::vector<std::string>{"Attack +1.2%", "level 3"}));
    EXPECT_EQ(Rows(window, Control::Help),
              (std::vector<std::string>{TableText(3140), TableText(3141), TableText(3142)}));

    // The lists follow each other down the window, whose height is a multiple of 5.
    const auto& descriptions = window.Get<CGUIListBox>(Control::Descriptions);
    // Two rows of 15 and 10 more make 40, the same 40 that goes into the position of the value
    // list below.
    EXPECT_EQ(descriptions.GetHeight(), 2 * 15 + 10);
    const auto& values = window.Get<CGUIListBox>(Control::Values);
    EXPECT_EQ(values.GetY(), 156 + 40 + 50);
    EXPECT_EQ(window.GetHeight() % 5, 0);
    EXPECT_EQ(window.GetHeight(), window.GetWindowHeight());
    CaptureGUI("skill_tooltip_chant");

    // The same skill and state again fill nothing; another grade does.
    const int fills = window.GetFillCount();
    window.Show(0x8105, 1, 3, 0);
    EXPECT_EQ(window.GetFillCount(), fills);
    // The script has no function for this grade, yet the window is filled again and the highlight
    // moves from row 1 to row 2.
    window.Show(0x8105, 2, 3, 0);
    EXPECT_EQ(window.GetFillCount(), fills + 1);
    EXPECT_EQ(grades.GetTextRow(2)->normalColor, CSkillTooltipWindow::kCurrentGradeColour);
}

TEST_F(SkillTooltipWindows, KindWordsAreComparedExactly)
{
    CSkillTooltipExDlg active;
    // The record exists, so Show succeeds even though its kind is unknown and the skill has no
    // description function.
    ASSERT_TRUE(active.Show(0x8102, 0, 1, 0));
    // Zero is the colour without a known kind; it differs from the opaque black 0xFF000000 that an
    // Action gets below.
    EXPECT_EQ(active.GetHeadingColour(), 0u) << "'cast' in small letters is no kind";
    EXPECT_TRUE(Rows(active, Control::Help).empty());

    CSkillTooltipDlg ability;
    ASSERT_TRUE(ability.Show(0x4001, 0, 1, 0));
    EXPECT_EQ(ability.GetHeadingColour(), 0xFF000000u);
    EXPECT_EQ(Rows(ability, Control::Help).size(), 4u);
    EXPECT_EQ(Rows(ability, Control::Help).front(), TableText(4361));
    ability.Show(true);
    CaptureGUI("skill_tooltip_action");

    // A skill without a record leaves the window as it was.
    const int height = ability.GetHeight();
    // Show reports the missing record by returning false, and the height and the kind are still
    // those of 0x4001.
    EXPECT_FALSE(ability.Show(0x7777, 0, 1, 0));
    EXPECT_EQ(ability.GetHeight(), height);
    EXPECT_EQ(ability.Get<CGUILabel>(Control::Kind).GetText(), "Action");
}
} // namespace
