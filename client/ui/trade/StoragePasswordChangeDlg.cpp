#include "client/ui/trade/StoragePasswordChangeDlg.h"

#include "client/core/GameData.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/trade/StorageDlg.h"
#include "client/ui/trade/StoragePasswordDlg.h"
#include "client/ui/trade/TradeGrid.h"

namespace
{
using Control = CStoragePasswordChangeDlg::Control;

enum class Text
{
    BadPassword = 617,
    Cancel = 1897,
    Ok = 2164,
    Title = 2205,
    FirstPrompt = 2206,
    SecondPrompt = 2207,
};

constexpr uint32_t kFieldText = 0xFF000000;
constexpr uint32_t kFieldGround = 0xFFE8E0D0;
constexpr size_t kPasswordSize = CStoragePasswordDlg::kPasswordSize;

CStoragePasswordChangeDlg* g_changeDlg = nullptr;

const ControlLayout kControls[] = {
    Label({9, 18}, Text::Title),
    Label({89, 48}, Text::FirstPrompt),
    Label({89, 100}, Text::SecondPrompt),
    Button(Control::Ok, {33, 151}, 4, Text::Ok),
    Button(Control::Cancel, {143, 151}, 4, Text::Cancel),
    Edit(Control::First, {93, 68}, {71, 15}).MaxLength(4).Password('*'),
    Edit(Control::Second, {93, 119}, {71, 15}).MaxLength(4).Password('*'),
};

constexpr BodyMark kMarks[] = {
    Box({92, 52}, {73, 17}, BodyMark::kBoxBorder, kFieldGround),
    Box({92, 103}, {73, 17}, BodyMark::kBoxBorder, kFieldGround),
};
} // namespace

CStoragePasswordChangeDlg* GetStoragePasswordChangeDlg()
{
    return g_changeDlg;
}

CStoragePasswordChangeDlg::CStoragePasswordChangeDlg()
{
    SetUpFrame({.size = {256, 193}, .frameType = 1, .centred = true}, kMarks);
    BuildControls(kControls);
    for (const Control id : {Control::First, Control::Second})
    {
        Get<CGUIEdit>(id).SetTextColor(kFieldText);
        Get<CGUIEdit>(id).SetBackColor(kFieldGround);
    }
    g_changeDlg = this;
    Show(false);
    m_built = true;
}

CStoragePasswordChangeDlg::~CStoragePasswordChangeDlg()
{
    ClearFields();
    if (g_changeDlg == this)
        g_changeDlg = nullptr;
}

void CStoragePasswordChangeDlg::ClearFields()
{
    Get<CGUIEdit>(Control::First).SetText("");
    Get<CGUIEdit>(Control::Second).SetText("");
}

std::string CStoragePasswordChangeDlg::GetNewPassword() const
{
    return Get<CGUIEdit>(Control::Second).GetText().substr(0, kPasswordSize);
}

void CStoragePasswordChangeDlg::Submit()
{
    const std::string& first = Get<CGUIEdit>(Control::First).GetText();
    const std::string& second = Get<CGUIEdit>(Control::Second).GetText();
    if (!CStoragePasswordDlg::IsValidPassword(first) || !CStoragePasswordDlg::IsValidPassword(second))
    {
        ClearFields();
        return trade::ShowNotice(TableText(Text::BadPassword));
    }
    SendCharDepositCmdKind5(GameLink(), std::string_view(first).substr(0, kPasswordSize),
                            std::string_view(second).substr(0, kPasswordSize));
}

void CStoragePasswordChangeDlg::Cancel()
{
    ClearFields();
    const CGameData* game = FindGameData();
    if (game && game->status.storageAccount.hasPassword)
        if (CStorageDlg* storage = GetStorageDlg())
            storage->ClearPasswordMode();
    Show(false);
}

void CStoragePasswordChangeDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    Get<CGUIEdit>(Control::First).SetFocus();
}

void CStoragePasswordChangeDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    if (!m_built)
        return;
    if (CChatDlg* chat = GetChatDlg())
        chat->GetInputEdit().SetFocusState(false);
}

void CStoragePasswordChangeDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Key && event.value == VK_RETURN)
    {
        if (event.Is(Control::First))
            Get<CGUIEdit>(Control::Second).SetFocus();
        else if (event.Is(Control::Second))
            Submit();
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Ok))
        Submit();
    else if (event.Is(Control::Cancel))
        Cancel();
}
