#include "client/ui/trade/StoragePasswordDlg.h"

#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/trade/TradeGrid.h"

#include <algorithm>

namespace
{
using Control = CStoragePasswordDlg::Control;

enum class Text
{
    BadPassword = 617,
    Cancel = 1897,
    Ok = 2164,
    Title = 2208,
    Prompt = 2209,
};

constexpr uint32_t kFieldText = 0xFF000000;
constexpr uint32_t kFieldGround = 0xFFE8E0D0;

CStoragePasswordDlg* g_passwordDlg = nullptr;

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({89, 48}, Text::Prompt),
    Button(Control::Ok, {33, 121}, 4, Text::Ok),
    Button(Control::Cancel, {143, 121}, 4, Text::Cancel),
    Edit(Control::Field, {93, 79}, {71, 15}).MaxLength(4).Password('*'),
};

constexpr BodyMark kMarks[] = {
    Box({92, 63}, {73, 17}, BodyMark::kBoxBorder, kFieldGround),
};

bool IsLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
} // namespace

CStoragePasswordDlg* GetStoragePasswordDlg()
{
    return g_passwordDlg;
}

CStoragePasswordDlg::CStoragePasswordDlg()
{
    SetUpFrame({.size = {256, 163}, .frameType = 1, .centred = true}, kMarks);
    BuildControls(kControls);
    Get<CGUIEdit>(Control::Field).SetTextColor(kFieldText);
    Get<CGUIEdit>(Control::Field).SetBackColor(kFieldGround);
    g_passwordDlg = this;
    Show(false);
    m_built = true;
}

CStoragePasswordDlg::~CStoragePasswordDlg()
{
    ClearField();
    if (g_passwordDlg == this)
        g_passwordDlg = nullptr;
}

bool CStoragePasswordDlg::IsValidPassword(std::string_view text)
{
    return text.size() >= kPasswordSize && std::all_of(text.begin(), text.begin() + kPasswordSize, IsLetterOrDigit);
}

void CStoragePasswordDlg::ClearField()
{
    Get<CGUIEdit>(Control::Field).SetText("");
}

void CStoragePasswordDlg::Submit()
{
    const std::string& text = Get<CGUIEdit>(Control::Field).GetText();
    if (!IsValidPassword(text))
    {
        ClearField();
        return trade::ShowNotice(TableText(Text::BadPassword));
    }
    SendCharDepositCmdKind1(GameLink(), std::string_view(text).substr(0, kPasswordSize), m_flag);
}

void CStoragePasswordDlg::Cancel()
{
    ClearField();
    Show(false);
}

void CStoragePasswordDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    Get<CGUIEdit>(Control::Field).SetFocus();
}

void CStoragePasswordDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    if (!m_built)
        return;
    if (CChatDlg* chat = GetChatDlg())
        chat->GetInputEdit().SetFocus();
}

void CStoragePasswordDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Field) && event.kind == ControlEventKind::Key && event.value == VK_RETURN)
        return Submit();
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Ok))
        Submit();
    else if (event.Is(Control::Cancel))
        Cancel();
}
