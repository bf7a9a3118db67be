/*
 * Lays out the deletion window and turns a typed code into a request for the selected slot. The OK
 * button and the Return key both end in Confirm, which empties the field, checks the code and
 * raises the deleting flag in the shared game data before it sends. CCharSelectDlg later reads
 * that flag to finish the deletion or drop it. A refusal just notes that the code field wants the
 * keyboard; RefocusAfterRefusal, called again and again from outside, hands it over once no
 * message box is open.
 */
#include "client/scene/charselect/CharDeleteDlg.h"

#include "client/core/GameData.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/scene/charselect/SelectRequests.h"
#include "client/scene/SceneBoxes.h"
#include "client/ui/character/CodeRule.h"

#include <array>

namespace
{
// Set by the constructor and not owned; null until a window has been built, so callers check it.
CCharDeleteDlg* g_instance = nullptr;

using Control = CCharDeleteDlg::Control;

namespace Text
{
constexpr int kWaiting = 120;
} // namespace Text

constexpr int kWaitTime = 100000;

struct TextSet
{
    int title;
    std::array<int, 4> lines; ///< 0 for an empty line.
    /// Which lines move to the set's x.
    std::array<bool, 4> moved;
    int x;
};

constexpr std::array<TextSet, 3> kTextSets = {{
    {kCodeTitleText, {230, 231, 0, 0}, {true, false, false, true}, 30},
    {kCodeTitleText, {230, 232, 233, 234}, {true, true, true, true}, 12},
    {235, {475, 236, 0, 0}, {true, false, false, true}, 30},
}};

constexpr WindowLayout kLayout = {.size = {256, 175}, .frameType = 1, .centred = true, .endBand = 145};
constexpr BodyMark kMarks[] = {
    Line({2, 0}, {252, 21}, 0xC0000000),
    Box({2, 20}, {252, 1}, 0xFF6E6857, 0xC0000000),
    Box({98, 98}, {75, 19}, 0xFF959595, 0xC0000000),
    Line({2, 20}, {252, 1}, 0xFFA88A60),
};

constexpr int LineId(int line)
{
    return static_cast<int>(Control::FirstLine) + line;
}

constexpr ControlLayout kControls[] = {
    Label({9, 18}, kCodeTitleText, Control::Title),
    Label({30, 48}, kCodePromptText, LineId(0)),
    Label({30, 63}, kCodePromptText, LineId(1)),
    Label({30, 78}, kCodePromptText, LineId(2)),
    Label({30, 93}, kCodePromptText, LineId(3)),
    Button(Control::Ok, {48, 137}, 5, kOkText),
    Button(Control::Cancel, {132, 137}, 5, kCancelText),
    Edit(Control::Code, {100, 115}, {71, 15}).MaxLength(static_cast<int>(kCodeLength)).Password('*'),
};

int TextSetOfAccount()
{
    const CGameData* game = FindGameData();
    return game && game->characterSelect.accountDeleteFlag ? 0 : 1;
}
} // namespace

CCharDeleteDlg::CCharDeleteDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    g_instance = this;
    Show(false);
    // SetMode looks the labels up by id, so BuildControls has to come first.
    SetMode(TextSetOfAccount());
}

CCharDeleteDlg::~CCharDeleteDlg()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CCharDeleteDlg* CCharDeleteDlg::GetInstance()
{
    return g_instance;
}

void CCharDeleteDlg::SetMode(int set)
{
    if (set < 0 || set >= static_cast<int>(kTextSets.size()))
        return;
    const TextSet& texts = kTextSets[static_cast<size_t>(set)];
    Get<CGUILabel>(Control::Title).SetText(TableText(texts.title));
    for (int line = 0; line < 4; ++line)
    {
        CGUILabel& label = Get<CGUILabel>(LineId(line));
        const int text = texts.lines[static_cast<size_t>(line)];
        // Text 0 has to write an empty string, or the line would keep the words of the set shown
        // before.
        label.SetText(text ? TableText(text) : std::string());
        if (texts.moved[static_cast<size_t>(line)])
            label.SetPosition(texts.x, label.GetY());
    }
}

void CCharDeleteDlg::Confirm()
{
    CGameData* game = FindGameData();
    // While the request waits, a second click (a double click's) would check the emptied field and refuse it over
    // the wait.
    if (game && game->characterSelect.deleting)
        return;
    CGUIEdit& edit = Get<CGUIEdit>(Control::Code);
    const std::string code = edit.GetText();
    // The code is copied out first and the field emptied on every attempt that gets this far, so a
    // refused code is typed anew.
    edit.SetText("");
    // Without game data a well-formed code ends here too, with the same notice.
    if (!IsValidCode(code) || !game)
    {
        m_refocusCode = true;
        ShowTimedNotice(kBadCodeText);
        return;
    }
    CharacterSelectState& select = game->characterSelect;
    const int32_t slot = select.selectedSlot;
    if (slot < 0 || slot >= static_cast<int32_t>(kCharacterSlotCount))
        return;
    // Raised before the request goes out; it blocks a second Confirm and is what
    // CCharSelectDlg::FinishDelete looks for.
    select.deleting = true;
    RequestCharDelete(static_cast<uint32_t>(slot), select.slots[static_cast<size_t>(slot)].profile.id, code);
    ShowTimedNotice(Text::kWaiting, kWaitTime);
}

void CCharDeleteDlg::ClearCode()
{
    Get<CGUIEdit>(Control::Code).SetText("");
    m_refocusCode = true;
}

void CCharDeleteDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    CGUIEdit& edit = Get<CGUIEdit>(Control::Code);
    edit.SetText("");
    edit.SetFocus();
    m_refocusCode = false;
    // The account's set replaces whatever set was shown last, such as set 2 after a refusal.
    SetMode(TextSetOfAccount());
}

void CCharDeleteDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    Get<CGUIEdit>(Control::Code).SetText("");
    m_refocusCode = false;
    ReleaseSelectFocus();
}

void CCharDeleteDlg::RefocusAfterRefusal()
{
    // A box that closes leaves the keyboard to nobody, and the player who mends the code types on at once.
    if (!m_refocusCode || !IsVisible() || CMessageBoxMgr::GetInstance().IsAnyOpen())
        return;
    // One refusal gives the focus back once; otherwise a call in every frame would pull it from
    // wherever the player put it next.
    m_refocusCode = false;
    // The manager's focus may still be the field with its focus state cleared: set the state as well.
    CGUIEdit& edit = Get<CGUIEdit>(Control::Code);
    edit.SetFocus();
    edit.SetFocusState(true);
}

void CCharDeleteDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Ok) && event.kind == ControlEventKind::Click)
        return Confirm();
    if (event.Is(Control::Cancel) && event.kind == ControlEventKind::Click)
    {
        Get<CGUIEdit>(Control::Code).SetText("");
        return Show(false);
    }
    if (event.Is(Control::Code) && event.kind == ControlEventKind::Key && event.value == VK_RETURN)
        Confirm();
}
