/*
 * Fills, sizes and paints a skill tooltip whose height follows its text. Show passes a changed
 * state to Fill, which writes the labels and lists from the script's record, lets LayOut stack the
 * controls by row count, and has BuildBackground paint a sprite around the result. That order
 * matters, because each step reads sizes that the one before it set. The short description arrives
 * separately through SetShortDescription and is measured only during a fill. The two dialogs
 * differ only in the style they pass, and each registers itself in its own pointer.
 */
#include "client/ui/skill/SkillTooltipWindow.h"

#include "client/core/ClientApp.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/image/GUIImage.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "common/platform/Win32.h"

#include <algorithm>

namespace
{
using Control = CSkillTooltipWindow::Control;

CSkillTooltipDlg* g_skillTooltipDlg = nullptr;
CSkillTooltipExDlg* g_skillTooltipExDlg = nullptr;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kGrey = 0xFF959595;
constexpr uint32_t kBoxBorder = 0xC0000000;
constexpr int kInitialHeight = 360;

// Starting places. LayOut moves the values and the help down at every fill and keeps their x,
// while the descriptions stay at this y and anchor everything below them.
constexpr GUIPoint kDescriptionsAt = {16, 156};
constexpr GUIPoint kValuesAt = {16, 233};
constexpr GUIPoint kHelpAt = {11, 294};
constexpr GUISize kHelpSize = {231, 64};

const ControlLayout kControls[] = {
    Label({0, 7}, ControlLayout::kNoText, Control::Kind),
    Label({116, 30}, ControlLayout::kNoText, Control::Name),
    Label({29, 135}, ControlLayout::kNoText, Control::NameCaption),
    Label({29, 209}, ControlLayout::kNoText, Control::ShortDescription),
    Label({29, 209}, ControlLayout::kNoText, Control::Spare).Colour(kBlack).Hidden(),
    ListBox(Control::Grades, {112, 46}, {130, 97}).Unscrolled().RowHeight(16),
    ListBox(Control::Descriptions, kDescriptionsAt, {224, 37}).Unscrolled(),
    ListBox(Control::Values, kValuesAt, {224, 50}).Unscrolled(),
    ListBox(Control::Help, kHelpAt, kHelpSize).Unscrolled(),
};

constexpr int kAbilityHelp[] = {4321, 4322, 4323, 4324};
constexpr int kActionHelp[] = {4361, 4362, 4363, 4364};
constexpr SkillTooltipKind kAbilityKinds[] = {
    {"Ability", kBlack, kAbilityHelp},
    {"Action", kBlack, kActionHelp},
};
// The window keeps a reference to its style, and the style holds spans over the tables above, so
// all of them need static lifetime.
constexpr SkillTooltipStyle kAbilityStyle{kAbilityKinds, kBlack, true};

constexpr int kCastHelp[] = {3134, 3135, 3136, 3137};
constexpr int kPassiveHelp[] = {3138, 3139};
constexpr int kChantHelp[] = {3140, 3141, 3142};
constexpr int kInstanceHelp[] = {3143, 3144, 3145};
constexpr SkillTooltipKind kActiveKinds[] = {
    {"Cast", 0xFF7E1818, kCastHelp},
    {"Passive", kBlack, kPassiveHelp},
    {"Chant", 0xFF6F5D0F, kChantHelp},
    {"Instance", 0xFF262B71, kInstanceHelp},
};
// With a heading of 0, a kind word missing from the table gets no band at all.
constexpr SkillTooltipStyle kActiveStyle{kActiveKinds, 0, false};

// The mark is a zero-based row, so the default of -1 matches no row and leaves them all white, as
// does a mark past the last line.
void FillList(CGUIListBox& list, const std::vector<std::string>& lines, int marked = -1)
{
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const uint32_t colour =
            static_cast<int>(i) == marked ? CSkillTooltipWindow::kCurrentGradeColour : ControlLayout::kWhite;
        list.AddRow(lines[i], colour, colour);
    }
}

/// The game's Japanese texts are read through the system code page, whose trail bytes may equal a backslash: a line
/// is cut at the first backslash of its characters, not of its bytes.
std::string CutAtWideBackslash(const std::string& line)
{
    constexpr size_t kMaxBytes = 1024;
    // The extra character keeps the buffer from being empty, since a size of 0 would ask the
    // conversion for the length it needs instead of converting.
    std::wstring wide(line.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, line.data(), static_cast<int>(std::min(line.size(), kMaxBytes)),
                                           wide.data(), static_cast<int>(wide.size()));
    // The conversion returns 0 when it fails, as it does for an empty line, and the result is then
    // an empty string.
    wide.resize(static_cast<size_t>(std::max(length, 0)));
    // Without a backslash, find gives npos and substr keeps the whole line.
    wide = wide.substr(0, wide.find(L'\\'));
    std::string cut(kMaxBytes, '\0');
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), cut.data(),
                                          static_cast<int>(cut.size()), nullptr, nullptr);
    cut.resize(static_cast<size_t>(std::max(bytes, 0)));
    return cut;
}

int Bottom(const CGUIObject& control)
{
    return control.GetY() + control.GetHeight();
}
} // namespace

CSkillTooltipWindow::CSkillTooltipWindow(const SkillTooltipStyle& style) : m_style(style)
{
    SetSize(kWidth, kInitialHeight);
    SetFrameType(0);
    BuildControls(kControls);
    Get<CGUIListBox>(Control::Grades).SetMarginX(5);
    Get<CGUIListBox>(Control::Grades).SetMarginY(10);
    // Every kind word starts where "Passive" would be centred. A style that does not centre anew
    // keeps this x, so its words share a left edge.
    Find(Control::Kind)->SetPosition((kWidth - TextPixelWidth("Passive")) / 2, 7);
}

CSkillTooltipWindow::~CSkillTooltipWindow()
{
    // The base destructor still runs after this body, so the window lets go of the sprite before
    // the registry removes it.
    SetBackgroundSprite(nullptr);
    if (m_background)
        GetSpriteRegistry().Remove(m_background);
}

bool CSkillTooltipWindow::Show(uint16_t skillId, uint8_t grade, uint8_t level, uint8_t weaponKind)
{
    const ShownState shown{skillId, grade, level, weaponKind};
    // m_filled is tested as well because a new window's state is all zeros and would equal a first
    // request for zeros. It also makes a request that found no record try again next time. A
    // change of weapon kind alone is enough to refill.
    if (m_filled && shown == m_shown)
        return true;
    m_shown = shown;
    m_filled = Fill();
    return m_filled;
}

void CSkillTooltipWindow::SetShortDescription(std::string_view text)
{
    Get<CGUILabel>(Control::ShortDescription).SetText(text);
}

// Matches the whole word exactly. The pointer leads into the static style table, and null makes
// the callers use the other heading and leave the help empty.
const SkillTooltipKind* CSkillTooltipWindow::FindKind(std::string_view word) const
{
    for (const SkillTooltipKind& kind : m_style.kinds)
    {
        if (kind.word == word)
            return &kind;
    }
    return nullptr;
}

bool CSkillTooltipWindow::Fill()
{
    // The lookup comes before any control is touched, so a skill without a record leaves the old
    // contents standing.
    CSkillTooltipScript* script = CSkillTooltipScript::GetInstance();
    SkillTooltipRecord* record = script ? script->FindRecord(m_shown.skillId) : nullptr;
    if (!record)
        return false;
    ++m_fills;

    auto& kind = Get<CGUILabel>(Control::Kind);
    kind.SetText(record->kind);
    // Centred only after the text is set, because the label's width depends on it: a word 40
    // pixels wide lands at (256 - 40) / 2 = 108.
    if (m_style.centresKind)
        kind.SetPosition((GetWidth() - kind.GetWidth()) / 2, kind.GetY());
    Get<CGUILabel>(Control::Name).SetText(record->gradeName);
    Get<CGUILabel>(Control::NameCaption).SetText(record->gradeName);

    auto& grades = Get<CGUIListBox>(Control::Grades);
    auto& descriptions = Get<CGUIListBox>(Control::Descriptions);
    auto& values = Get<CGUIListBox>(Control::Values);
    auto& help = Get<CGUIListBox>(Control::Help);
    // Rows are appended, so every list is emptied first, as are the computed lines that the record
    // may still hold from an earlier fill.
    for (CGUIListBox* list : {&grades, &descriptions, &values, &help})
        list->ClearRows();
    record->computedLines.clear();

    script->PushValues(m_shown.grade, m_shown.level);
    // The shown grade counts from 0 and the script's from 1: grade 2 asks the script for 3 and
    // marks the third row of the grades.
    script->GetDescription(m_shown.skillId, m_shown.grade + 1, record->computedLines);

    FillList(values, record->computedLines);
    FillList(grades, record->gradeLines, m_shown.grade);
    if (IsJapaneseDisplay())
    {
        std::vector<std::string> cut;
        for (const std::string& line : record->descriptionLines)
            cut.push_back(CutAtWideBackslash(line));
        FillList(descriptions, cut);
    }
    else
        FillList(descriptions, record->descriptionLines);

    LayOut(descriptions.GetRowCount(), values.GetRowCount());
    const SkillTooltipKind* known = FindKind(record->kind);
    if (known)
    {
        for (const int text : known->helpTexts)
            help.AddRow(TableText(text), ControlLayout::kWhite, ControlLayout::kWhite);
    }
    BuildBackground(*record);
    return true;
}

// Stacks the controls from top to bottom, each placed from the bottom of the one above. With 2
// description rows the list is 40 high and ends at 196, the short description goes to 222 and the
// values to 246. With 3 value rows those end at 304, and the help starts at 327.
void CSkillTooltipWindow::LayOut(int descriptionCount, int valueCount)
{
    auto& descriptions = Get<CGUIListBox>(Control::Descriptions);
    descriptions.SetSize(descriptions.GetWidth(), descriptionCount * 15 + 10);
    const int descriptionBottom = Bottom(descriptions);

    CGUIObject& shortDescription = *Find(Control::ShortDescription);
    shortDescription.SetPosition(shortDescription.GetX(), descriptionBottom + 26);
    auto& values = Get<CGUIListBox>(Control::Values);
    values.SetPosition(values.GetX(), descriptionBottom + 50);
    values.SetSize(values.GetWidth(), valueCount * 16 + 10);
    auto& help = Get<CGUIListBox>(Control::Help);
    help.SetPosition(help.GetX(), Bottom(values) + 23);
    // Rounded down to a multiple of 5: 64 + 304 + 33 = 401 gives 400. The help counts with its
    // fixed height, so its room stays even when it has no rows.
    m_height = (help.GetHeight() + Bottom(values) + 33) / 5 * 5;
}

void CSkillTooltipWindow::BuildBackground(const SkillTooltipRecord& record)
{
    const int height = m_height;
    const auto& descriptions = Get<CGUIListBox>(Control::Descriptions);
    const auto& values = Get<CGUIListBox>(Control::Values);
    const int descriptionBottom = Bottom(descriptions);
    const SkillTooltipKind* kind = FindKind(record.kind);
    m_heading = kind ? kind->heading : m_style.otherHeading;

    std::vector<BodyMark> marks = {
        Line({0, 0}, {256, 1}, 0xFF4A321D),
        Line({1, 1}, {254, 1}, 0xFFCBB985),
    };
    if (m_heading != 0)
        marks.push_back(Line({2, 2}, {252, 20}, m_heading));
    const int nameWidth = Find(Control::NameCaption)->GetWidth();
    const int shortWidth = Find(Control::ShortDescription)->GetWidth();
    // The two small boxes straddle the top edges of the large ones. With the descriptions ending
    // at 196, the values' box starts at 227 and the short description's box spans 217 to 238.
    marks.insert(marks.end(), {
                                  Line({106, 46}, {124, 2}, kGrey),
                                  Box({6, 139}, {244, descriptions.GetHeight() + 21}, kBoxBorder, kGrey),
                                  Box({6, descriptionBottom + 31}, {244, values.GetHeight() + 25}, kBoxBorder, kGrey),
                                  Box({24, 130}, {nameWidth + 10, 21}, kBoxBorder, kGrey),
                                  Box({24, descriptionBottom + 21}, {shortWidth + 10, 21}, kBoxBorder, kGrey),
                              });

    // The old sprite is detached and then removed before its successor is made; otherwise each
    // fill would leave one more in the registry.
    SetBackgroundSprite(nullptr);
    if (m_background)
        GetSpriteRegistry().Remove(m_background);
    m_background = GetSpriteRegistry().CreateSprite(PaintWindowBody({kWidth, height}, marks));
    SetBackgroundSprite(m_background);
    SetSize(kWidth, height);
    // Every fill centres the window again, since its height may have changed. Without a manager it
    // stays where it was.
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition((manager->GetScreenWidth() - kWidth) / 2, (manager->GetScreenHeight() - height) / 2);
}

void CSkillTooltipWindow::Draw()
{
    // The base class is named explicitly because this class overrides Render to do nothing.
    if (IsVisible())
        CGUIDialog::Render(GetX(), GetY());
}

void CSkillTooltipWindow::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    if (over)
        handled = true;
}

CSkillTooltipDlg::CSkillTooltipDlg() : CSkillTooltipWindow(kAbilityStyle)
{
    g_skillTooltipDlg = this;
}

CSkillTooltipDlg::~CSkillTooltipDlg()
{
    // Cleared only if it still points here, so destroying an older window does not unregister a
    // newer one.
    if (g_skillTooltipDlg == this)
        g_skillTooltipDlg = nullptr;
}

CSkillTooltipExDlg::CSkillTooltipExDlg() : CSkillTooltipWindow(kActiveStyle)
{
    g_skillTooltipExDlg = this;
}

CSkillTooltipExDlg::~CSkillTooltipExDlg()
{
    if (g_skillTooltipExDlg == this)
        g_skillTooltipExDlg = nullptr;
}

// Null until a dialog has been constructed, and again once the registered one is destroyed.
CSkillTooltipDlg* GetSkillTooltipDlg()
{
    return g_skillTooltipDlg;
}

CSkillTooltipExDlg* GetSkillTooltipExDlg()
{
    return g_skillTooltipExDlg;
}
