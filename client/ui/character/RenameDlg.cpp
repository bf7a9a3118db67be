/*
 * Takes a typed name from the edit to the rename request. Enter in the edit and the confirm button
 * both lead to CheckAndSend, which runs CheckName, looks for the rename item, marks that item as
 * pending and sends the packet. A refusal travels as a text number with a duration, and a single
 * lambda shows it. The window registers itself in g_renameDlg while it lives, and both showing and
 * hiding empty the edit, so a half-typed name does not survive a close.
 */
#include "client/ui/character/RenameDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/tables/WordFilter.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/ui/character/NameTexts.h"
#include "client/ui/chat/ChatDlg.h"

#include <windows.h>

#include <algorithm>
#include <array>

namespace
{
using Control = CRenameDlg::Control;

CRenameDlg* g_renameDlg = nullptr;

enum Text
{
    NoItem = 134,
    SendFailed = 3340,
};

constexpr int kShortBox = 1000;
constexpr int kLongBox = 2000;
// Lengths are bytes of the ANSI code page, not characters: two double-byte characters already
// reach the minimum of 4.
constexpr size_t kMinBytes = 4;
constexpr size_t kMaxBytes = 20;
constexpr int kMaxWide = 300;

constexpr std::array<wchar_t, 30> kForbidden = {
    0x0020, 0x0060, 0x007E, 0x0021, 0x0040, 0x0023, 0x0024, 0x0025, 0x005E, 0x0026,
    0x002A, 0x0028, 0x0029, 0x003D, 0x002B, 0x007B, 0x007D, 0x007C, 0x002C, 0x002E,
    0x005B, 0x005D, 0x005C, 0x003B, 0x0027, 0x003A, 0x0022, 0x003C, 0x003E, 0x002F,
};

constexpr WindowLayout kLayout = {.size = {256, 212}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Line({2, 20}, {252, 1}, 0xFFAD9369),
    Box({64, 51}, {129, 19}),
    Box({64, 102}, {129, 19}),
};

const ControlLayout kControls[] = {
    Label({8, 18}, 130),
    Label({79, 49}, 131),
    Label({66, 68}, 132, Control::CurrentName),
    Label({79, 100}, 133),
    Edit(Control::NameEdit, {66, 119}, {125, 15}).MaxLength(CRenameDlg::kMaxNameBytes),
    Button(Control::Confirm, {33, 177}, 5, 125),
    Button(Control::Close, {143, 177}, 5, 126),
};

void ShowTimed(int text, int milliseconds)
{
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(text), MessageBoxStyle::kNotice);
    box.SetTimeout(milliseconds);
}
} // namespace

CRenameDlg* GetRenameDlg()
{
    return g_renameDlg;
}

CRenameDlg::CRenameDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Show(false);
    g_renameDlg = this;
}

// The pointer is cleared only if it still names this window, so destroying an older instance
// leaves a newer one registered.
CRenameDlg::~CRenameDlg()
{
    if (g_renameDlg == this)
        g_renameDlg = nullptr;
}

void CRenameDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    auto& current = Get<CGUILabel>(Control::CurrentName);
    if (const CGameData* game = FindGameData())
        current.SetText(game->status.character.profile.name);
    // Centres the name in a 125 by 15 field at (66, 68). It has to follow SetText, because the
    // offset depends on the label's size: a name 45 wide and 13 high lands at (106, 69).
    current.SetPosition((125 - current.GetWidth()) / 2 + 66, (15 - current.GetHeight()) / 2 + 68);
    auto& edit = Get<CGUIEdit>(Control::NameEdit);
    edit.SetText("");
    edit.SetFocus();
    edit.SetFocusState(true);
}

void CRenameDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    auto& edit = Get<CGUIEdit>(Control::NameEdit);
    edit.SetText("");
    edit.SetFocusState(false);
    if (CChatDlg* chat = GetChatDlg())
        chat->ReleaseInputFocus();
}

bool CRenameDlg::IsValidNameChars(std::string_view name)
{
    if (name.size() < kMinBytes || name.size() > kMaxBytes)
        return false;
    // The table is compared with UTF-16 units rather than bytes, because the second byte of a
    // double-byte character can equal an ASCII punctuation mark. The buffer is ample, as 20 bytes
    // at most reach the conversion.
    std::array<wchar_t, kMaxWide> wide{};
    const int length =
        MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), kMaxWide);
    return std::none_of(wide.begin(), wide.begin() + std::max(length, 0),
                        [](wchar_t unit) { return std::ranges::find(kForbidden, unit) != kForbidden.end(); });
}

// The order of the checks decides which text the player sees: a name of two spaces is reported as
// too short, not as containing a space.
std::optional<CRenameDlg::Refusal> CRenameDlg::CheckName(std::string_view name)
{
    if (name.empty())
        return Refusal{kNoNameText, kShortBox, false};
    if (name.size() < kMinBytes)
        return Refusal{kNameTooShortText, kShortBox, false};
    // The first hit picks the text, so a quote followed later by a space is reported as a quote.
    if (const size_t found = name.find_first_of(" \"'"); found != std::string_view::npos)
        return Refusal{name[found] == ' ' ? kSpaceInNameText : kQuoteInNameText, kShortBox, false};
    if (!CWordFilter::GetInstance().Check(name))
        return Refusal{kForbiddenWordInNameText, kShortBox, false};
    // The forbidden table applies only with network data present and service type 0. Names under 4
    // bytes were refused above, so of its length test only the upper bound still matters here.
    const CNetworkData* network = FindNetworkData();
    if (network && network->GetServiceType() == 0 && !IsValidNameChars(name))
        return Refusal{kNameNotAllowedText, kShortBox, false};
    return std::nullopt;
}

void CRenameDlg::CheckAndSend()
{
    auto& edit = Get<CGUIEdit>(Control::NameEdit);
    const std::string name = edit.GetText();
    // CheckName's refusals all empty the edit; only the missing item keeps the name, so the player
    // need not type it again.
    const auto refuse = [&](const Refusal& refusal) {
        ShowTimed(refusal.text, refusal.milliseconds);
        if (!refusal.keepsName)
            edit.SetText("");
    };
    if (const std::optional<Refusal> refusal = CheckName(name))
        return refuse(*refusal);
    CGameData* game = FindGameData();
    CSlotItem* item = game ? game->status.FindInventoryItemById(kRenameItem) : nullptr;
    if (!item)
        return refuse({NoItem, kLongBox, true});
    const CNetworkData* network = FindNetworkData();
    // Set before the send, so that the item is already marked when a reply arrives.
    game->pending.renameItem = CSlotRef(item);
    const bool sent = SendCharChangeName(GameLink(), network ? network->account.accountId : 0,
                                         network ? network->ownCharacterId : 0, name, item->GetPos().word);
    if (!sent)
    {
        // No reply will come to clear it, and the inventory would ignore every click while it is set.
        game->pending.renameItem = CSlotRef();
        CMessageBox::Create().Show(TableText(SendFailed), MessageBoxStyle::kNotice);
        edit.SetText("");
    }
}

void CRenameDlg::OnControl(const ControlEvent& event)
{
    // Events of the edit end here whatever their kind, so a click into it never reaches the button
    // handling below.
    if (event.Is(Control::NameEdit))
    {
        if (event.kind == ControlEventKind::Key && event.value == VK_RETURN)
            CheckAndSend();
        return;
    }
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Confirm))
        CheckAndSend();
    else if (event.Is(Control::Close))
        Show(false);
}
