/*
 * Holds the score and outcome of eight games and writes them into label pairs, a name and a value
 * per line. SetRow only stores a record; Update copies every stored line into its label on each
 * call while the window is visible. Rows can therefore be set while it is hidden, and they outlast
 * hiding.
 */
#include "client/ui/battleground/BGResultDlg.h"

#include "client/core/GameData.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/ui/battleground/BattleWindows.h"
#include "common/base/Format.h"

#include <array>

namespace
{
constexpr int kTitleText = 2310;
constexpr int kLineNameText = 2311;
// Indexed by the outcome of a record; Update checks the range first.
constexpr int kOutcomeTexts[] = {2312, 2313, 2314};
constexpr int kWidth = 256;
/// The height that the window is centred by; its body holds all eight lines below that.
constexpr int kPlacedHeight = 105;
// Names use ids 10 to 17 and values 20 to 27. More than ten lines would make the two ranges
// collide.
constexpr int kFirstNameLabel = 10;
constexpr int kFirstValueLabel = 20;

constexpr WindowLayout kLayout = {.size = {kWidth, 200}, .frameType = 5};
constexpr BodyMark kMarks[] = {
    Box({6, 17}, {244, 162}),
};

constexpr auto kControls = [] {
    std::array<ControlLayout, 1 + 2 * CBGResultDlg::kLineCount> lines{};
    lines[0] = Label({70, 15}, kTitleText);
    for (int line = 0; line < CBGResultDlg::kLineCount; ++line)
    {
        lines[static_cast<size_t>(1 + 2 * line)] =
            Label({9, 35 + 20 * line}, ControlLayout::kNoText, kFirstNameLabel + line);
        lines[static_cast<size_t>(2 + 2 * line)] =
            Label({90, 35 + 20 * line}, ControlLayout::kNoText, kFirstValueLabel + line);
    }
    return lines;
}();
} // namespace

CBGResultDlg::CBGResultDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    for (int line = 0; line < kLineCount; ++line)
        Get<CGUILabel>(kFirstNameLabel + line).SetText(FormatTableText(kLineNameText, line + 1));
    if (const CGUIManager* gui = CGUIManager::GetInstance())
        SetPosition((gui->GetScreenWidth() - kWidth) / 2, (gui->GetScreenHeight() - kPlacedHeight) / 2 - 20);
    Show(false);
}

void CBGResultDlg::SetRow(int index, const BattleResultRecord& record)
{
    if (index < 0 || index >= kLineCount)
        return;
    m_lines[static_cast<size_t>(index)] = {record.outcome, record.scores[0], record.scores[1]};
}

void CBGResultDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    battle::TakeCursor(true);
}

// Gives back the cursor that OnShow took; the stored lines stay.
void CBGResultDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    battle::TakeCursor(false);
}

void CBGResultDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    for (int line = 0; line < kLineCount; ++line)
    {
        const Line& one = m_lines[static_cast<size_t>(line)];
        std::string text = Format(" %d : %d ", one.firstScore, one.secondScore);
        // An outcome without a text leaves the score alone. Outcome 1 with scores 3 and 2 gives "
        // 3 : 2 " followed by text 2313.
        if (one.outcome < std::size(kOutcomeTexts))
            text += TableText(kOutcomeTexts[one.outcome]);
        Get<CGUILabel>(kFirstValueLabel + line).SetText(text);
    }
}
