/*
 * Shows the storage's goods one tab at a time, moves them to and from the player's hand, and
 * handles its gold, the purchase of tabs and the way to the password windows. Goods, gold and the
 * number of owned tabs live in the character status; the window keeps the chosen tab and the
 * answers to its questions. Boxes are given the addresses of those answer fields, and Update
 * carries them out through RunAnswers before it looks at clicks on the grid. Goods can be handled
 * only while m_open is set and no password step is pending.
 */
#include "client/ui/trade/StorageDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUITabControl.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/trade/StoragePasswordChangeDlg.h"
#include "client/ui/trade/StoragePasswordDlg.h"
#include "client/ui/trade/TradeTexts.h"

namespace
{
using Control = CStorageDlg::Control;

enum class Text
{
    WithdrawTooRich = 219,
    BuyTab = 613,
    AskDeposit = 615,
    AskWithdraw = 616,
    SetPasswordFirst = 618,
    DepositHint = 1892,
    WithdrawHint = 1893,
    PasswordHint = 1894,
    Withdraw = 2066,
    Deposit = 2067,
    Tab = 2203,
    Password = 2204,
    NotStorable = 3578,
};

// Null while no storage window exists; the constructor sets it and the destructor clears it.
CStorageDlg* g_storageDlg = nullptr;

// All tabs start with the same general caption; the owned ones get their names from
// SetTabCaptions, the first already in the constructor.
const ControlLayout kControls[] = {
    Tabs(Control::Tabs, {1, 15}, {252, 31}, 3).Tab(Text::Tab).Tab(Text::Tab).Tab(Text::Tab).Tab(Text::Tab),
    // The buttons sit a little higher than the grid's bottom allows for the taller faces of the button sheet.
    Label({53, 367}, ControlLayout::kNoText, Control::Gold),
    Button(Control::Withdraw, {90, 384}, 3, Text::Withdraw).Hint(Text::WithdrawHint),
    Button(Control::Deposit, {18, 384}, 3, Text::Deposit).Hint(Text::DepositHint),
    Button(Control::Password, {161, 384}, 3, Text::Password).Hint(Text::PasswordHint),
};

CGameData& Game()
{
    return GetGameData();
}

// The order of the two containers gives the direction: purse to storage deposits, storage to purse
// withdraws. The client status is set before the message goes out.
void TransferGold(GoldContainer source, GoldContainer target, uint32_t amount)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::TransferGold);
    SendCharTransferGold(GameLink(), OwnCharacterId(), source, target, amount);
}

} // namespace

CStorageDlg* GetStorageDlg()
{
    return g_storageDlg;
}

CStorageDlg::CStorageDlg()
{
    std::vector<BodyMark> marks = {Box({50, 350}, {120, 17})};
    // The frames lie 16 pixels above the grid's origin, the same shift between marks and controls
    // as in the stall window.
    trade::AddCellFrames(marks, {kGrid.origin.x, kGrid.origin.y - 16}, kGrid.columns, kGrid.lines);
    // The tab strip lies where the paged windows have theirs.
    SetUpFrame({.size = kSize, .frameType = 5, .centred = true}, marks);
    BuildControls(kControls);
    if (CGUITabButton* first = Get<CGUITabControl>(Control::Tabs).GetTab(0))
        first->SetCaption(kTabNames[0], true, true, ControlLayout::kWhite);
    g_storageDlg = this;
    Show(false);
    // Must stay behind Show(false), so that hiding the half-built window does not make OnHide
    // touch the chat focus.
    m_built = true;
}

CStorageDlg::~CStorageDlg()
{
    if (g_storageDlg == this)
        g_storageDlg = nullptr;
}

// Does not show the storage itself but the password step before it: entry when the account has a
// password, otherwise the change window with a message to set one first. The mode set here keeps
// Update from handling goods until OnShow resets it.
void CStorageDlg::Open()
{
    if (Game().status.storageAccount.hasPassword)
    {
        m_passwordMode = PasswordMode::Entry;
        if (CStoragePasswordDlg* entry = GetStoragePasswordDlg())
            entry->Show(true);
        return;
    }
    m_passwordMode = PasswordMode::Change;
    if (CStoragePasswordChangeDlg* change = GetStoragePasswordChangeDlg())
        change->Show(true);
    CMessageBox::Create().Show(TableText(Text::SetPasswordFirst), MessageBoxStyle::kCloseOk);
}

void CStorageDlg::SetTabCaptions()
{
    // The count comes from the account, so it is limited before it serves as an index into the tab
    // names.
    const int owned = std::clamp(Game().status.storageAccount.tabCount, 0, static_cast<int>(kTabCount));
    auto& tabs = Get<CGUITabControl>(Control::Tabs);
    for (int tab = 0; tab < owned; ++tab)
        if (CGUITabButton* button = tabs.GetTab(tab))
            button->SetCaption(kTabNames[static_cast<size_t>(tab)], true, true, ControlLayout::kWhite);
    if (owned > 0)
    {
        // Selects the last owned tab: with three owned that is index 2. With none owned the
        // selection stays as it is.
        m_currentTab = owned - 1;
        tabs.Select(m_currentTab);
    }
}

// Switches to an owned tab, or offers to buy one when the clicked tab is not owned yet.
void CStorageDlg::ChooseTab(int tab)
{
    auto& tabs = Get<CGUITabControl>(Control::Tabs);
    const CCharStatus& status = Game().status;
    const int owned = status.storageAccount.tabCount;
    if (tab < 0 || tab >= static_cast<int>(kTabCount))
        return;
    if (owned > tab)
    {
        m_currentTab = tab;
        tabs.Select(tab);
        return;
    }
    // The strip returns to the tab whose goods are shown, because clicking a tab that is not owned
    // must not change the page.
    tabs.Select(m_currentTab);
    // The owned count is the index of the next tab and its price, so it has to lie inside the
    // price table. The first tab is not for sale.
    if (tab == 0 || owned < 0 || owned >= static_cast<int>(kTabCount))
        return;
    // Tabs are sold in order, whichever was clicked: with one owned, a click on the fourth still
    // offers the second, at kTabPrices[1].
    const uint32_t price = kTabPrices[static_cast<size_t>(owned)];
    if (status.character.gold < price)
        return trade::ShowNotice(TableText(trade::kTooDearText));
    trade::Ask(FormatTableText(Text::BuyTab, owned + 1, price), &m_tabAnswer);
}

void CStorageDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    // The strip may report a negative index; the first tab is used then, as the index is compared
    // with the items' tabs.
    m_currentTab = std::max(Get<CGUITabControl>(Control::Tabs).GetSelected(), 0);
    // Lifts the block that Open put on handling goods.
    m_passwordMode = PasswordMode::None;
    m_tabAnswer = 0;
    m_splitItem = {};
    m_splitAnswer = 0;
    m_splitCount = 0;
    m_depositAnswer = 0;
    m_withdrawAnswer = 0;
    m_goldAmount = 0;
    m_passwordFlag = 0;
}

void CStorageDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    if (!m_built)
        return;
    // Without m_open there is nothing to close, so hiding the window sends no message.
    if (m_open)
        SendCharDepositCmdKind4(GameLink());
    if (CChatDlg* chat = GetChatDlg())
        chat->ReleaseInputFocus();
}

void CStorageDlg::Render(int x, int y)
{
    CGUIDialog::Render(x, y);
    const CGameData* game = FindGameData();
    if (!game || !m_open)
        return;
    // The goods of all tabs lie in one list, so those of the other tabs are skipped when drawing,
    // as they are when picking.
    for (const SlotPtr& item : game->status.GetStorage().GetItems())
        if (item->GetPos().Tab() == m_currentTab)
            trade::DrawSlotInGrid(*item, GetX(), GetY(), kGrid);
    const CSlotItem* held = game->GetPickedItem();
    if (!held || trade::IsAnyBoxOpen())
        return;
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    if (const auto highlight = trade::FindHighlight(*held, game->status.GetStorage(), GetX(), GetY(), kGrid, cursor.x,
                                                    cursor.y, m_currentTab))
        trade::DrawHighlight(*highlight);
}

void CStorageDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible() || trade::IsAnyBoxOpen())
        return;
    CGUIDialog::Update(handled, over);
    Get<CGUILabel>(Control::Gold).SetText(FormatThousands(Game().status.storageAccount.gold));
    // An answer uses up the frame, so the click that closed a box does not also reach the goods.
    if (RunAnswers())
        return;
    if (m_passwordMode != PasswordMode::None || !m_open)
        return;
    // A click that picked an item up must not drop it again in the same frame.
    if (LayoutAndPickItems())
        return;
    DropHeldItem();
}

// Handles one answer per call, the first that is not 0, and returns true if there was one. Each is
// cleared whether accepted or declined, so it runs once.
bool CStorageDlg::RunAnswers()
{
    CCharStatus& status = Game().status;
    if (m_depositAnswer != 0)
    {
        // Limited to what the purse holds now: 500 asked with 300 left deposits 300.
        if (IsAcceptedAnswer(m_depositAnswer))
            TransferGold(GoldContainer::Purse, GoldContainer::Storage, std::min(m_goldAmount, status.character.gold));
        m_depositAnswer = 0;
        m_goldAmount = 0;
        return true;
    }
    if (m_withdrawAnswer != 0)
    {
        if (IsAcceptedAnswer(m_withdrawAnswer))
        {
            const uint32_t amount = std::min(m_goldAmount, status.storageAccount.gold);
            // Subtracting from the limit avoids a sum that could wrap around. If the limit were
            // 1,000 and 300 were asked, a purse above 700 would be refused; nothing is withdrawn
            // in part.
            if (status.character.gold > kLargestGold - amount)
                trade::ShowNotice(TableText(Text::WithdrawTooRich));
            else
                TransferGold(GoldContainer::Storage, GoldContainer::Purse, amount);
        }
        m_withdrawAnswer = 0;
        m_goldAmount = 0;
        return true;
    }
    if (m_tabAnswer != 0)
    {
        // Sends the number of tabs already owned, limited to what fits in one byte.
        if (IsAcceptedAnswer(m_tabAnswer))
            SendCharDepositCmdKind2(GameLink(),
                                    static_cast<uint8_t>(std::clamp(status.storageAccount.tabCount, 0, 255)));
        m_tabAnswer = 0;
        return true;
    }
    if (m_splitAnswer != 0)
    {
        if (IsAcceptedAnswer(m_splitAnswer) && m_splitCount > 0)
            SplitItem();
        m_splitItem = {};
        m_splitAnswer = 0;
        m_splitCount = 0;
        return true;
    }
    return false;
}

// The stack may have gone or the hand been filled since the question was put, so both are checked
// again.
void CStorageDlg::SplitItem()
{
    CGameData& game = Game();
    CSlotItem* item = m_splitItem.Get();
    if (!item || !game.status.GetStorage().Holds(item) || game.GetPickedItem())
        return;
    // Taking 5 of 20 puts a new item of 5 in the hand and leaves 15. A number equal to or above
    // the count takes the whole stack instead.
    if (m_splitCount < item->GetCount())
    {
        // The part keeps the stack's position, by which PutBack finds the stack again. The stack
        // is reduced only after the part exists, so a failed creation loses nothing.
        SlotPtr part = CSlotItem::CreateFromItem(item->GetItem(), item->GetPos());
        if (!part)
            return;
        part->SetCount(static_cast<uint8_t>(m_splitCount));
        part->cooldown = item->cooldown;
        item->SetCount(static_cast<uint8_t>(item->GetCount() - m_splitCount));
        game.SetPickedItem(std::move(part), false);
        return;
    }
    game.SetPickedItem(game.status.RemoveStorageItem(item), true);
}

// Places the goods of the shown tab and handles a click on one of them. Returns true when the
// click was used up.
bool CStorageDlg::LayoutAndPickItems()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    CSlotItem* under = nullptr;
    const CInputState& input = CInputState::GetInstance();
    const POINT cursor = input.GetCursorPosition();
    for (const SlotPtr& item : status.GetStorage().GetItems())
    {
        if (item->GetPos().Tab() != m_currentTab)
            continue;
        trade::PlaceSlot(*item, GetX(), GetY(), kGrid);
        if (!under && trade::IsSlotUnder(*item, cursor.x, cursor.y))
            under = item.get();
    }
    if (!under || game.GetPickedItem() || !input.IsLButtonPressed())
        return false;
    // Shift asks how many to take; a stack of one has nothing to split and is taken whole below.
    if (under->IsStackable() && !under->IsSkill() && input.IsKeyDown(VK_SHIFT) && under->GetCount() > 1)
    {
        m_splitItem = under;
        trade::AskNumber(TableText(trade::kHowManyToTakeText), &m_splitAnswer, &m_splitCount);
        game.PlayClickSound();
        return true;
    }
    // Returning false lets DropHeldItem run, which does nothing because the hand is empty.
    if (CClientSocket::IsCommandBlocked(Command::CharTakeItem))
        return false;
    // Done after the loop, since it removes the item from the list that was walked.
    game.SetPickedItem(status.RemoveStorageItem(under), true);
    return true;
}

// Works out where the held item would land and lets PlanDrop choose the action. A put-back is
// carried out locally by PutBack; the other plans go to SendDrop.
void CStorageDlg::DropHeldItem()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    const CInputState& input = CInputState::GetInstance();
    const CSlotItem* held = game.GetPickedItem();
    const POINT cursor = input.GetCursorPosition();
    if (!input.IsLButtonPressed() || !held || held->GetPos().Kind() == ContainerKind::QuickSlot ||
        !kGrid.Contains(GetX(), GetY(), cursor.x, cursor.y))
        return;
    const GUIPoint cell = kGrid.CellAt(GetX(), GetY(), cursor.x, cursor.y);
    const Placement place = status.CheckPlacement(*held, ContainerKind::Storage, cell.x, cell.y, m_currentTab);
    if (!place.allowed)
        return;
    if (held->GetInfo().tradable == 0)
        return trade::ShowNotice(TableText(Text::NotStorable));
    const ItemPos target = ItemPos::Cell(ContainerKind::Storage, cell.x, cell.y, m_currentTab);
    const CSlotItem* source = status.GetItemAtPos(held->GetPos());
    // Tells a source in the storage from one in another container, which GetItemAtPos alone does
    // not show.
    const bool ownAtSource = status.FindStorageItemByPos(held->GetPos()) != nullptr;
    const trade::DropPlan plan = trade::PlanDrop(*held, target, place.occupant, source, ownAtSource);
    if (plan.kind == trade::DropKind::PutBack)
        return PutBack();
    trade::SendDrop(plan, *held, target, place.occupant);
}

// Undoes a pick-up or a split without a request from here. The hand must not be empty, which
// DropHeldItem has checked.
void CStorageDlg::PutBack()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    SlotPtr item = game.TakePickedItem();
    CSlotItem* stack = status.FindStorageItemByPos(item->GetPos());
    if (stack && item->IsStackable())
    {
        // Joins the split part to the rest, 15 + 5 = 20. The sum is formed as an int and capped at
        // 255 before it is narrowed to the one-byte count.
        stack->SetCount(static_cast<uint8_t>(std::min(stack->GetCount() + item->GetCount(), 255)));
        status.UpdateQuickSlotsForItem(*stack);
        return;
    }
    // The old place is empty when the whole item had been taken, so it goes back to the position
    // it still carries.
    if (!stack)
        status.AddStorageItem(std::move(item), true);
}

void CStorageDlg::OnControl(const ControlEvent& event)
{
    if (event.kind != ControlEventKind::Click)
        return;
    switch (static_cast<Control>(event.id))
    {
    case Control::Tabs:
        ChooseTab(event.value);
        break;
    case Control::Deposit:
        // Deposit and withdrawal share m_goldAmount, which RunAnswers sets back to 0 after either
        // answer.
        trade::AskNumber(TableText(Text::AskDeposit), &m_depositAnswer, &m_goldAmount);
        break;
    case Control::Withdraw:
        trade::AskNumber(TableText(Text::AskWithdraw), &m_withdrawAnswer, &m_goldAmount);
        break;
    case Control::Password:
        // Stops Update from handling goods while the password is being changed.
        m_passwordMode = PasswordMode::Change;
        if (CStoragePasswordChangeDlg* change = GetStoragePasswordChangeDlg())
            change->Show(true);
        break;
    default:
        break;
    }
}
