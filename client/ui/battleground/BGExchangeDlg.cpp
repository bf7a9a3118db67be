/*
 * Lets the player pick a kind of reward, type how many units to spend and send the trade. A click
 * on a kind only sends a command; the shown values change when SetInfo brings the kind with its
 * reward and available amounts. Those two amounts then limit what may be typed. Key events and
 * each visible Update both lead to OnEdit, which compares the edit with the last checked text and
 * has OnAmountChanged correct it. Hiding the window empties the edit but keeps the kind, which the
 * next OnShow asks about again.
 */
#include "client/ui/battleground/BGExchangeDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/BattleGroundPackets.h"
#include "client/ui/battleground/BattleWindows.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/SiegeLink.h"
#include "common/base/Format.h"

#include <charconv>

namespace
{
using Control = CBGExchangeDlg::Control;

// Text ids, indexed by kind - 1. Kinds 4 to 6 share one text, so only their place in the list
// tells them apart.
constexpr int kKindNames[CBGExchangeDlg::kKindCount] = {2229, 2230, 2231, 2232, 2232, 2232};
constexpr int kTooMuchText = 2342;
constexpr int kWidth = 290;
constexpr int kHeight = 240;

// The frame is 272 high, 32 more than the kHeight that the constructor centres by.
constexpr WindowLayout kLayout = {.size = {kWidth, kHeight + 32}, .frameType = 5};
constexpr BodyMark kMarks[] = {
    Box({10, 56}, {71, 151}),   Box({104, 31}, {72, 19}),   Box({167, 56}, {108, 19}),
    Box({167, 106}, {108, 19}), Box({167, 203}, {108, 19}),
};

const ControlLayout kControls[] = {
    Label({9, 17}, 2335),
    Label({18, 51}, 2336),
    Label({108, 48}, ControlLayout::kNoText, Control::KindName),
    Label({180, 48}, 2337),
    Label({171, 73}, ControlLayout::kNoText, Control::Reward),
    Label({97, 102}, 2338),
    Label({171, 123}, ControlLayout::kNoText, Control::Available),
    Label({97, 151}, 2339),
    Edit(Control::Amount, {96, 168}, {155, 18}).NumbersOnly().MaxLength(10),
    Label({98, 198}, 2340),
    Label({171, 220}, ControlLayout::kNoText, Control::Result),
    ListView(Control::Kinds, {12, 73}, {67, 147}, 1).RowHeight(16).Unscrolled(),
    Button(Control::Exchange, {66, 240}, 3, 2341),
    Button(Control::Close, {182, 240}, 3, 126),
};

// Keeps the low 32 bits only. The largest value passed in is the result line, which
// OnAmountChanged holds to kRewardLimit, and that still fits in 32 bits.
std::string Unsigned(uint64_t value)
{
    return Format("%u", static_cast<uint32_t>(value));
}
} // namespace

CBGExchangeDlg::CBGExchangeDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Get<CGUIEdit>(Control::Amount).SetBackColor(0x80000000);
    auto& kinds = Get<CGUIListView>(Control::Kinds);
    // Rows are filled in kind order, because SelectKind takes row + 1 as the kind and OnShow
    // scrolls to kind - 1.
    for (const int name : kKindNames)
        kinds.SetCell(0, TableText(name), 67, ControlLayout::kWhite);
    if (const CGUIManager* gui = CGUIManager::GetInstance())
        SetPosition((gui->GetScreenWidth() - kWidth) / 2 - 50, (gui->GetScreenHeight() - kHeight) / 2 - 50);
    Show(false);
}

// Blanks the labels only; m_kind, m_reward and m_available keep their values.
void CBGExchangeDlg::ClearValues()
{
    for (const Control value : {Control::KindName, Control::Reward, Control::Available, Control::Result})
        Get<CGUILabel>(value).SetText("");
}

// Text without a leading digit, such as an empty edit, leaves the amount at 0. Ten digits can
// exceed 32 bits, so the text is parsed in 64: 9999999999 is read whole and then capped at
// 4294967295.
uint32_t CBGExchangeDlg::TypedAmount() const
{
    const std::string& text = Get<CGUIEdit>(Control::Amount).GetText();
    uint64_t amount = 0;
    std::from_chars(text.data(), text.data() + text.size(), amount);
    return static_cast<uint32_t>(std::min<uint64_t>(amount, UINT32_MAX));
}

void CBGExchangeDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    battle::TakeCursor(true);
    auto& edit = Get<CGUIEdit>(Control::Amount);
    edit.SetText("");
    // Cleared together with the edit, or the next OnEdit would take the emptied edit for a change
    // and write a 0 into it.
    m_seenAmount.clear();
    edit.SetFocus();
    // Must come before the available amount is written, since that label is among those blanked
    // here.
    ClearValues();
    m_available = GetGameData().status.character.profile.mileage;
    Get<CGUILabel>(Control::Available).SetText(Unsigned(m_available));
    // The kind is 0 until SetInfo has accepted one, so a first opening sends nothing and waits for
    // a click.
    if (m_kind != 0)
    {
        Get<CGUIListView>(Control::Kinds).SetTopIndex(m_kind - 1);
        SendCharBGCommand(SiegeLink(), GetNetworkData().ownCharacterId, m_kind);
    }
}

void CBGExchangeDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    battle::TakeCursor(false);
    Get<CGUIEdit>(Control::Amount).SetText("");
    m_seenAmount.clear();
    if (CChatDlg* chat = GetChatDlg())
    {
        chat->GetInputEdit().SetFocus();
        chat->GetInputEdit().SetFocusState(false);
    }
    Get<CGUIListView>(Control::Kinds).SetSelectedRow(-1);
}

void CBGExchangeDlg::SetInfo(uint8_t kind, uint32_t reward, uint32_t available)
{
    // Also guards the index into kKindNames below: kind 6 reads entry 5, the last one.
    if (kind < 1 || kind > kKindCount)
        return;
    m_kind = kind;
    m_reward = reward;
    m_available = available;
    Get<CGUILabel>(Control::KindName).SetText(TableText(kKindNames[kind - 1]));
    Get<CGUILabel>(Control::Reward).SetText(Unsigned(reward));
    Get<CGUILabel>(Control::Available).SetText(Unsigned(available));
}

void CBGExchangeDlg::EnableExchange(bool enabled)
{
    Get<CGUIButton>(Control::Exchange).Enable(enabled);
}

void CBGExchangeDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);
    // Comes after the base update, by which time the edit holds the typed character that the key
    // event came too early for.
    OnEdit();
}

void CBGExchangeDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Amount) && event.kind == ControlEventKind::Key)
        return OnEdit();
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Kinds))
        SelectKind();
    else if (event.Is(Control::Exchange))
        Exchange();
    else if (event.Is(Control::Close))
        Show(false);
}

void CBGExchangeDlg::OnEdit()
{
    // A key reaches the window before the edit takes its character; the next update sees the change.
    if (Get<CGUIEdit>(Control::Amount).GetText() != m_seenAmount)
        OnAmountChanged();
}

// Holds the amount to what is available and to what the reward may still grow by. With a reward of
// 4199999950 and 20 typed, the sum would be 4200000150; the 50 left under the limit allow 5 units,
// so the edit shows 5 and the result 50.
void CBGExchangeDlg::OnAmountChanged()
{
    auto& edit = Get<CGUIEdit>(Control::Amount);
    uint32_t amount = std::min(TypedAmount(), m_available);
    edit.SetText(Unsigned(amount));
    // The product is taken in 64 bits, since ten times a large 32-bit amount would wrap and slip
    // under the limit.
    if (m_reward + uint64_t{kRewardPerUnit} * amount > kRewardLimit)
    {
        CMessageBox::Create().Show(TableText(kTooMuchText), MessageBoxStyle::kNotice);
        // A reward already above the limit has to be caught first, because the unsigned
        // subtraction would wrap to a huge amount.
        amount = m_reward > kRewardLimit ? 0 : static_cast<uint32_t>((kRewardLimit - m_reward) / kRewardPerUnit);
        edit.SetText(Unsigned(amount));
    }
    // Read back after the rewrites, so that the window's own correction is not seen as a new
    // change and the notice is not shown again.
    m_seenAmount = edit.GetText();
    Get<CGUILabel>(Control::Result).SetText(Unsigned(uint64_t{kRewardPerUnit} * TypedAmount()));
}

void CBGExchangeDlg::SelectKind()
{
    const int row = Get<CGUIListView>(Control::Kinds).GetSelectedRow();
    if (row < 0 || row >= kKindCount)
        return ClearValues();
    SendCharBGCommand(SiegeLink(), GetNetworkData().ownCharacterId, static_cast<uint8_t>(row + 1));
}

// Sends the kind last accepted by SetInfo, not the highlighted row.
void CBGExchangeDlg::Exchange()
{
    SendCharBGExchange(SiegeLink(), GetNetworkData().ownCharacterId, m_kind, TypedAmount());
}
