/*
 * Shows the castle found at a stored position, with its grade and one tax rate. SetCampTaxMode
 * stores the position and the mode; from then on each Update of the visible window calls Refresh,
 * which looks the castle up again and rewrites the labels. Hiding resets the mode and the texts,
 * so the mode has to be set anew for the next showing.
 */
#include "client/ui/castle/CastleInfoDlg.h"

#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "common/base/CastleGrade.h"
#include "common/base/Format.h"

namespace
{
using Control = CCastleInfoDlg::Control;

constexpr const char* kNoCastle = "---------------------";
constexpr const char* kNoValue = "---";
constexpr int kTaxCaptions[] = {3997, 3998, 3999};
constexpr size_t kShopTaxEntry = 3;
constexpr size_t kMineTaxEntry = 4;

constexpr WindowLayout kLayout = {.size = {256, 191}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Box({10, 46}, {236, 20}),
    Box({140, 80}, {100, 18}),
    Box({140, 106}, {100, 18}),
};

const ControlLayout kControls[] = {
    Label({12, 18}, 3994),
    Label({12, 42}, 3995),
    Label(GUIRect{12, 64, 244, 78}, GUIAlign::Centre, ControlLayout::kNoText, Control::CastleLine),
    Label({12, 98}, 3996),
    Label(GUIRect{140, 98, 240, 112}, GUIAlign::Centre, ControlLayout::kNoText, Control::GradeValue),
    Label({12, 124}, 3997, Control::TaxCaption),
    Label(GUIRect{140, 124, 240, 138}, GUIAlign::Centre, ControlLayout::kNoText, Control::TaxValue),
    Button(Control::Close, {94, 156}, 4, 2164),
};
} // namespace

CCastleInfoDlg::CCastleInfoDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Get<CGUILabel>(Control::CastleLine).SetText(kNoCastle);
    Get<CGUILabel>(Control::GradeValue).SetText(kNoValue);
    Get<CGUILabel>(Control::TaxValue).SetText(kNoValue);
    Show(false);
}

void CCastleInfoDlg::SetCampTaxMode(const CVector3& position, int mode)
{
    m_position = position;
    m_mode = mode;
    // The mode is the index into the captions: kShopTax (1) gives text 3998 and kMineTax (2) gives
    // 3999. Another mode leaves the caption as it was, and the test also keeps the index inside
    // the table.
    if (mode == kShopTax || mode == kMineTax)
        Get<CGUILabel>(Control::TaxCaption).SetText(TableText(kTaxCaptions[mode]));
}

void CCastleInfoDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    // With kNone, Update no longer calls Refresh, so the placeholders set below stay until a mode
    // is set again.
    m_mode = kNone;
    Get<CGUILabel>(Control::CastleLine).SetText(kNoCastle);
    Get<CGUILabel>(Control::GradeValue).SetText(kNoValue);
    Get<CGUILabel>(Control::TaxValue).SetText(kNoValue);
}

void CCastleInfoDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    if (m_mode != kNone)
        Refresh();
}

void CCastleInfoDlg::Refresh()
{
    const CCastle* castle = CCastleMgr::GetInstance().FindCastleAt(m_position);
    // When no castle is found, the labels keep their last texts.
    if (!castle)
        return;
    const uint8_t level = castle->GetLevel();
    const uint32_t grade = LookupGradeIndex(castle->gradeValue, level);
    Get<CGUILabel>(Control::CastleLine)
        .SetText(Format("%s %s성 +%d", CCastle::GetTitleText(grade), castle->GetName(), level));
    Get<CGUILabel>(Control::GradeValue).SetText(Format("%d%%", LookupGradeValue(castle->gradeValue, level)));
    const size_t entry = m_mode == kShopTax ? kShopTaxEntry : kMineTaxEntry;
    Get<CGUILabel>(Control::TaxValue).SetText(Format("%d%%", castle->GetTaxEntryRate(entry)));
}

void CCastleInfoDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Close) && event.kind == ControlEventKind::Click)
        Show(false);
}
