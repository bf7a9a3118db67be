#pragma once

// The large tooltip of a skill: its kind word, its name, its grades with the current one marked, the description lines
// and the values that the skill tooltip script computes for the current grade, the skill table's short description,
// and fixed help lines for the kind. Two windows of the same construction show it, one for the abilities and actions
// and one for every other skill; the skill's slot tooltip picks the window, writes the short description and shows it.

#include "client/gui/window/GUIDialog.h"

#include <span>
#include <string_view>

class CGUISprite;
struct SkillTooltipRecord;

/// A kind word, the colour of the heading band behind it (0 for none) and its help texts.
struct SkillTooltipKind
{
    std::string_view word;
    uint32_t heading;
    std::span<const int> helpTexts;
};

struct SkillTooltipStyle
{
    std::span<const SkillTooltipKind> kinds;
    /// The band of a kind word that the table lacks.
    uint32_t otherHeading;
    /// Centre the kind word anew at every fill; otherwise it stays where it was built.
    bool centresKind;
};

class CSkillTooltipWindow : public CGUIDialog
{
public:
    static constexpr int kWidth = 256;
    static constexpr uint32_t kCurrentGradeColour = 0xFFFFFF00;

    enum class Control
    {
        Kind = 1,
        Name,
        NameCaption,
        ShortDescription,
        Spare,
        Grades,
        Descriptions,
        Values,
        Help,
    };

    ~CSkillTooltipWindow() override;

    using CGUIWindow::Show;
    /// Keeps the grade, level and weapon kind as the shown state and fills the window from the script's record of the
    /// skill, rebuilding its background. False, with the window as it was, when the script has no record. The same
    /// skill and state as at the last fill do not fill it again.
    bool Show(uint16_t skillId, uint8_t grade, uint8_t level, uint8_t weaponKind);
    void SetShortDescription(std::string_view text);

    int GetWindowHeight() const { return m_height; }
    /// How many fills ran, for those that watch the cost.
    int GetFillCount() const { return m_fills; }
    /// The heading band's colour after the last fill, 0 for none.
    uint32_t GetHeadingColour() const { return m_heading; }

    void OnShow(CGUIObject* /*sender*/) override {}
    void OnHide(CGUIObject* /*sender*/) override {}
    /// Nothing: the pass over the forms runs before the frame knows which slot is hovered, so it would miss the
    /// window that this frame shows and draw the one that it hides. The slot tooltip draws it with `Draw`.
    void Render(int /*x*/, int /*y*/) override {}
    /// Draws the window where it stands when it is shown, for the slot tooltip to draw the skill's icon into it.
    void Draw();
    /// Over the window, takes the mouse and its clicks.
    void Update(bool& handled, bool& over) override;

protected:
    explicit CSkillTooltipWindow(const SkillTooltipStyle& style);

private:
    struct ShownState
    {
        uint16_t skillId = 0;
        uint8_t grade = 0;
        uint8_t level = 0;
        uint8_t weaponKind = 0;
        bool operator==(const ShownState&) const = default;
    };

    bool Fill();
    void LayOut(int descriptionCount, int valueCount);
    void BuildBackground(const SkillTooltipRecord& record);
    const SkillTooltipKind* FindKind(std::string_view word) const;

    const SkillTooltipStyle& m_style;
    ShownState m_shown;
    bool m_filled = false;
    CGUISprite* m_background = nullptr;
    int m_height = 0;
    int m_fills = 0;
    uint32_t m_heading = 0;
};

/// For the skills of types 8 and 9: "Ability" and "Action", under a black heading.
class CSkillTooltipDlg final : public CSkillTooltipWindow
{
public:
    CSkillTooltipDlg();
    ~CSkillTooltipDlg() override;
};

/// For every other skill: "Cast", "Passive", "Chant" and "Instance", each under its own colour.
class CSkillTooltipExDlg final : public CSkillTooltipWindow
{
public:
    CSkillTooltipExDlg();
    ~CSkillTooltipExDlg() override;
};

CSkillTooltipDlg* GetSkillTooltipDlg();
CSkillTooltipExDlg* GetSkillTooltipExDlg();
