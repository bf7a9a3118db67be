/*
 * Drives the window in which two players offer items and gold to each other, and keeps it usable
 * afterwards until the received or returned items have been taken out. User actions turn into
 * requests through SendCommand, SendCharTransferGold and SendDrop, while SetLocked, SetAccepted,
 * Complete and Cancel bring results back into the window. Update sets which controls are usable,
 * then handles a gold answer, then picking up and finally dropping, and Render draws from the same
 * exchange grids. The flag m_closed splits the two phases: once it is set, the own half alone is
 * shown and OwnGridLeft moves its grid.
 */
#include "client/ui/trade/ExchangeDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/handlers/ItemReplies.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/sprite/GUISprite.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUICheckBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/gui/window/GUIWindowButtons.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/trade/TradeTexts.h"

#include <vector>

namespace
{
using Control = CExchangeDlg::Control;

// Numbers of entries in the text table, read through TableText or given to the control sheet.
enum class Text
{
    AskGold = 128,
    NoRoom = 315,
    TooMuchGold = 476,
    Title = 2163,
    Gold = 2165,
};

// Indices into the mouseOver flags of the game input. Update writes the exchange's flag and reads
// the inventory's, so that a press belonging to the inventory is not handled here as well.
constexpr size_t kExchangeMouseOver = 1;
constexpr size_t kInventoryMouseOver = 0;

CExchangeDlg* g_exchangeDlg = nullptr;

// Positions are those of the wide window. Controls that both halves have lie kHalfWidth apart: the
// accept boxes are at x 116 and 372, the lock boxes at 223 and 479. SetLayout relies on this when
// it moves the own half.
const ControlLayout kControls[] = {
    Label({14, 22}, Text::Title, Control::LeftTitle),
    Label({270, 22}, Text::Title, Control::RightTitle),
    Label({81, 52}, ControlLayout::kNoText, Control::PartnerName),
    Label({337, 52}, ControlLayout::kNoText, Control::OwnName),
    Label({53, 196}, ControlLayout::kNoText, Control::PartnerGold),
    Label({309, 196}, ControlLayout::kNoText, Control::OwnGold),
    CheckBox(Control::PartnerAccept, {116, 220}, kOkText),
    Button(Control::PartnerCancel, {178, 220}, 3, kCancelText),
    CheckBox(Control::OwnAccept, {372, 220}, kOkText),
    Button(Control::OwnCancel, {434, 220}, 3, kCancelText),
    Button(Control::Gold, {443, 188}, 2, Text::Gold),
    CheckBox(Control::PartnerLock, {223, 38}),
    CheckBox(Control::OwnLock, {479, 38}),
};

/// The controls of the partner's half, hidden once the exchange is closed.
constexpr Control kPartnerControls[] = {Control::LeftTitle,     Control::PartnerName,   Control::PartnerGold,
                                        Control::PartnerAccept, Control::PartnerCancel, Control::Gold,
                                        Control::PartnerLock};

CGameData& Game()
{
    return GetGameData();
}

// Gives 0 when there is no game process.
uint32_t PartnerId()
{
    const CGameProcess* process = GetGameProcess();
    return process ? process->exchangePartner : 0;
}

void SetClientStatus(ClientStatus status)
{
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(status);
}

// A missing socket counts as idle, so OnHide can still restore the window without a connection.
bool IsClientIdle()
{
    const CClientSocket* socket = CClientSocket::GetInstance();
    return !socket || socket->GetStatus() == ClientStatus::Idle;
}

// Builds the gold box and the cell frames of one half, starting at the given left edge. The grid's
// top is 61 here against 77 in kPartnerGrid, because the body picture does not include the title
// part of the window.
std::vector<BodyMark> HalfMarks(int left)
{
    std::vector<BodyMark> marks = {Box({left + 50, 178}, {110, 16})};
    trade::AddCellFrames(marks, {left + 24, 77 - 16}, 8, 4);
    return marks;
}
} // namespace

CExchangeDlg* GetExchangeDlg()
{
    return g_exchangeDlg;
}

// Paints both pairs of title and body up front, wide for a running exchange and half for a closed
// one, so that SetLayout only has to swap pointers. The window starts wide and hidden, and
// registers itself for GetExchangeDlg.
CExchangeDlg::CExchangeDlg()
{
    std::vector<BodyMark> wide = HalfMarks(0);
    const std::vector<BodyMark> own = HalfMarks(kHalfWidth);
    wide.insert(wide.end(), own.begin(), own.end());
    wide.push_back(Line({kHalfWidth - 1, 2}, {2, kSize.height - 30}, 0xFF6B5A45));
    const int bodyHeight = kSize.height - kFrameTopRect.Height();
    m_wideTitle = m_sprites.Make(trade::PaintWideTitle(kSize.width));
    m_wideBody = m_sprites.Make(trade::PaintWideBody({kSize.width, bodyHeight}, wide));
    m_halfTitle = m_sprites.Make(trade::PaintWideTitle(kHalfWidth));
    m_halfBody = m_sprites.Make(trade::PaintWideBody({kHalfWidth, bodyHeight}, HalfMarks(0)));
    SetSize(kSize.width, kSize.height);
    // Without a manager the position is left alone. Vertically the window is centred: on a screen
    // 768 high it starts at (768 - 256) / 2 = 256.
    if (const CGUIManager* manager = CGUIManager::GetInstance())
        SetPosition(CInvenSkillDlg::BesideInventoryX(manager->GetScreenWidth(), kSize.width),
                    (manager->GetScreenHeight() - kSize.height) / 2);
    SetFrameType(1);
    SetTitleSprite(m_wideTitle);
    SetBackgroundSprite(m_wideBody);
    BuildControls(kControls);
    for (const Control id : {Control::PartnerAccept, Control::PartnerCancel, Control::PartnerLock})
        Find(id)->SetCheckState(0);
    g_exchangeDlg = this;
    Show(false);
}

CExchangeDlg::~CExchangeDlg()
{
    // The global is cleared only if it still points here, so destroying an older window does not
    // unregister a newer one.
    if (g_exchangeDlg == this)
        g_exchangeDlg = nullptr;
    // The sprites belong to m_sprites, which is destroyed after this body but before the base
    // class. The base must not be left with pointers to them.
    SetTitleSprite(nullptr);
    SetBackgroundSprite(nullptr);
}

CGUICheckBox& CExchangeDlg::Mark(Control id) const
{
    return Get<CGUICheckBox>(id);
}

// The sum is formed in 64 bits, since two 32-bit amounts can exceed the type: 4,000,000,000 +
// 500,000,000 would wrap to 205,032,704 and pass the test.
bool CExchangeDlg::CanTakeOtherGold(uint32_t gold, uint32_t partnerOffer)
{
    // The purse has already given up the own offer.
    return uint64_t{gold} + partnerOffer <= kLargestGold;
}

// Tries to place the partner's items one after another and fails at the first that does not fit.
// An empty offer needs no room.
bool CExchangeDlg::HasRoomForOtherItems() const
{
    CCharStatus& status = Game().status;
    const CItemGrid& partner = status.GetExchange(ExchangeSide::Partner);
    if (partner.IsEmpty())
        return true;
    // The room check is reset first so that trial placements of an earlier call do not count
    // against this one.
    status.ResetRoomCheck();
    for (const SlotPtr& item : partner.GetItems())
        if (!status.SimulatePlaceItem(item->GetProtoID(), item->IsStackable() ? item->GetCount() : 1))
            return false;
    return true;
}

// Changes an own mark while m_settingMarks makes OnControl ignore the event. Otherwise a mark set
// from the server's echo would be taken for a click and send a command back.
void CExchangeDlg::SetMark(Control id, bool checked)
{
    m_settingMarks = true;
    Mark(id).SetChecked(checked);
    m_settingMarks = false;
}

// The own mark has to go through SetMark because OnControl reacts to it. The partner's controls
// have no case there, so their state is set directly.
void CExchangeDlg::SetAccepted(uint32_t character)
{
    if (character == OwnCharacterId())
        SetMark(Control::OwnAccept, true);
    else
        Find(Control::PartnerAccept)->SetCheckState(1);
}

void CExchangeDlg::ClearAccepted(uint32_t character)
{
    if (character == OwnCharacterId())
        SetMark(Control::OwnAccept, false);
    else
        Find(Control::PartnerAccept)->SetCheckState(0);
}

void CExchangeDlg::SetLocked(uint32_t character)
{
    if (character == OwnCharacterId())
        SetMark(Control::OwnLock, true);
    else
        Find(Control::PartnerLock)->SetCheckState(1);
}

void CExchangeDlg::ClearLocked(uint32_t character)
{
    if (character == OwnCharacterId())
        SetMark(Control::OwnLock, false);
    else
        Find(Control::PartnerLock)->SetCheckState(0);
}

// Has to run after the gold has been added, since it looks at the new amount in the purse.
void CExchangeDlg::ReportFullPurse() const
{
    if (Game().status.character.gold >= item_reply::kGoldNoticeLimit)
        trade::PrintNotice(FormatTableText(item_reply::kGoldNoticeText, FormatThousands(kLargestGold)),
                           ChatType::kNotice);
}

// Settles the exchange in the client's data: gold first, then the own items, then the partner's,
// and the layout last.
void CExchangeDlg::Complete()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    // The partner's half goes, or the whole window, at the server's word.
    LeavePlace();
    m_closed = true;
    // The purse gave up the own offer when it was made, so only the partner's gold is added. With
    // 900 left after offering 100 and a partner's offer of 250, the purse becomes 1,150.
    status.character.gold = trade::AddGold(status.character.gold, status.exchangeGold.partner);
    ReportFullPurse();
    // The own items are given away and must leave the grid before the partner's move in, as both
    // use the same cells. Each removal shortens the list, so the loop takes the front item until
    // none is left instead of iterating.
    while (!status.GetExchange(ExchangeSide::Own).IsEmpty())
        status.RemoveExchangeItem(status.GetExchange(ExchangeSide::Own).GetItems().front().get(), ExchangeSide::Own);
    status.exchangeGold.own = 0;
    while (!status.GetExchange(ExchangeSide::Partner).IsEmpty())
    {
        SlotPtr item = status.RemoveExchangeItem(status.GetExchange(ExchangeSide::Partner).GetItems().front().get(),
                                                 ExchangeSide::Partner);
        // Received items land in the own side of the exchange, not in the inventory. The player
        // takes them out of the half window with the cursor.
        status.AddExchangeItem(std::move(item), ExchangeSide::Own, true);
    }
    status.exchangeGold.partner = 0;
    // Comes last because SetLayout hides the window when both sides are empty, and OnHide looks at
    // the own gold offer, which must be zero by then.
    SetLayout(true);
}

// Drops the partner's items and returns the own gold: a purse of 900 with 100 offered goes back to
// 1,000. The own items stay in the grid to be taken out. A second call adds no gold again, since
// both offers are zeroed here.
void CExchangeDlg::Cancel()
{
    CCharStatus& status = Game().status;
    LeavePlace();
    m_closed = true;
    while (!status.GetExchange(ExchangeSide::Partner).IsEmpty())
        status.RemoveExchangeItem(status.GetExchange(ExchangeSide::Partner).GetItems().front().get(),
                                  ExchangeSide::Partner);
    status.character.gold = trade::AddGold(status.character.gold, status.exchangeGold.own);
    ReportFullPurse();
    status.exchangeGold = {};
    SetLayout(true);
}

// Does nothing while the exchange runs or while an item is still on the cursor, as that item may
// yet have to go somewhere.
void CExchangeDlg::CloseIfEmpty()
{
    const CGameData& game = Game();
    // It goes at the server's answer, a moment after the last item was taken out: a click aimed at it is still its own.
    if (IsVisible() && m_closed && game.status.GetExchange(ExchangeSide::Own).IsEmpty() && !game.GetPickedItem())
        Withdraw();
}

// Switches between the wide and the half window. It may be called repeatedly with the same value:
// the shift is made only when the layout really changes, while size, sprites and visibility are
// set each time.
void CExchangeDlg::SetLayout(bool closed)
{
    if (closed != m_halfLayout)
    {
        // The own half keeps its place on the screen: the window moves by half its width, its controls back.
        const int shift = closed ? kHalfWidth : -kHalfWidth;
        // Closing at x 100 moves the window to 356, and the accept box goes from 372 to 116 inside
        // it. On the screen it stays at 472, so the player's items do not jump. Opening again
        // applies the opposite shift.
        SetX(GetX() + shift);
        for (const Control id : {Control::RightTitle, Control::OwnName, Control::OwnGold, Control::OwnAccept,
                                 Control::OwnCancel, Control::OwnLock})
            if (CGUIObject* control = Find(id))
                control->SetX(control->GetX() - shift);
        m_halfLayout = closed;
        m_layoutOrigin = {GetX(), GetY()};
    }
    SetSize(closed ? kHalfWidth : kSize.width, kSize.height);
    SetTitleSprite(closed ? m_halfTitle : m_wideTitle);
    SetBackgroundSprite(closed ? m_halfBody : m_wideBody);
    // The gold button is in this list although it lies on the own half, because the offer cannot
    // be changed after closing. Being hidden, it also needs no shift above.
    for (const Control id : kPartnerControls)
        Find(id)->Show(!closed);
    if (!closed)
        return;
    // A closed exchange has nothing to lock or accept. The marks are cleared through SetMark so
    // that no command goes out.
    for (const Control id : {Control::OwnAccept, Control::OwnLock})
    {
        SetMark(id, false);
        Find(id)->Enable(false);
    }
    const CCharStatus& status = Game().status;
    // With nothing left to take out there is no reason to keep the window. This stays the last
    // step, because OnHide may call SetLayout again to restore the wide form.
    if (status.GetExchange(ExchangeSide::Own).IsEmpty() && status.GetExchange(ExchangeSide::Partner).IsEmpty())
        Show(false);
}

void CExchangeDlg::PlaceOtherItem(CSlotItem& slot) const
{
    trade::PlaceSlot(slot, GetX(), GetY(), kPartnerGrid);
}

void CExchangeDlg::BuildFrame(int frameType)
{
    // The frame makes its title-bar button at the first draw; the exchange is left through its own buttons.
    CGUIDialog::BuildFrame(frameType);
    if (CGUIObject* close = GetCloseButton())
        close->Show(false);
}

// Brings the window back to a running exchange, whatever state the last one left: wide layout, own
// controls enabled, own lock open and the partner's marks cleared.
void CExchangeDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (CGUIObject* close = GetCloseButton())
        close->Show(false);
    m_closed = false;
    SetLayout(false);
    Find(Control::OwnAccept)->Enable(true);
    Find(Control::OwnCancel)->Enable(true);
    SetMark(Control::OwnLock, false);
    for (const Control id : {Control::PartnerAccept, Control::PartnerCancel, Control::PartnerLock})
        Find(id)->SetCheckState(0);
    m_layoutOrigin = {GetX(), GetY()};
}

// Prepares the wide window for the next exchange, but only when nothing is pending: no own item or
// gold in the exchange, none on the cursor and the client idle. Otherwise m_closed and the half
// layout are kept, so that the remaining items can still be reached.
void CExchangeDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    CGameData* game = FindGameData();
    if (!game)
        return;
    game->input.mouseOver[kExchangeMouseOver] = 0;
    if (game->status.GetExchange(ExchangeSide::Own).IsEmpty() && game->status.exchangeGold.own == 0 && IsClientIdle() &&
        !game->GetPickedItem())
    {
        m_closed = false;
        SetLayout(false);
        m_layoutOrigin = {GetX(), GetY()};
    }
}

// Labels are filled before the base class draws them, and items are drawn after it so that they
// lie on top of the body. Without game data only the window itself is drawn.
void CExchangeDlg::Render(int x, int y)
{
    CGameData* game = FindGameData();
    if (game)
    {
        const CCharStatus& status = game->status;
        // After closing, the partner's labels are hidden and are no longer refreshed.
        if (!m_closed)
        {
            const CharData* partner = GetCharDataMgr().GetCharData(PartnerId());
            Get<CGUILabel>(Control::PartnerName).SetText(partner ? partner->name : std::string());
            Get<CGUILabel>(Control::PartnerGold).SetText(FormatThousands(status.exchangeGold.partner));
        }
        Get<CGUILabel>(Control::OwnName).SetText(status.character.profile.name);
        Get<CGUILabel>(Control::OwnGold).SetText(FormatThousands(status.exchangeGold.own));
    }
    CGUIDialog::Render(x, y);
    if (!game)
        return;
    const trade::GridFrame own = {{OwnGridLeft(), kOwnGrid.origin.y}, 8, 4, {}};
    for (const SlotPtr& item : game->status.GetExchange(ExchangeSide::Own).GetItems())
        trade::DrawSlotInGrid(*item, GetX(), GetY(), own);
    if (!m_closed)
        for (const SlotPtr& item : game->status.GetExchange(ExchangeSide::Partner).GetItems())
            trade::DrawSlotInGrid(*item, GetX(), GetY(), kPartnerGrid);
    // The cells under a held item are highlighted for the own grid only, and not while a box is
    // open.
    const CSlotItem* held = game->GetPickedItem();
    if (!held || trade::IsAnyBoxOpen())
        return;
    trade::GridFrame ownDrop = kOwnGrid;
    ownDrop.origin.x = OwnGridLeft();
    // The drop area moves with the grid and keeps its width of 206: it runs from 280 to 486 in the
    // wide window and from 24 to 230 in the half one.
    ownDrop.drop = {OwnGridLeft(), ownDrop.drop.top, OwnGridLeft() + 206, ownDrop.drop.bottom};
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    if (const auto highlight = trade::FindHighlight(*held, game->status.GetExchange(ExchangeSide::Own), GetX(), GetY(),
                                                    ownDrop, cursor.x, cursor.y))
        trade::DrawHighlight(*highlight);
}

// Order matters here. The controls are brought up to date first, then at most one of a gold
// answer, a pick-up or a drop is dealt with, so one press cannot both lift an item and put it down
// again.
void CExchangeDlg::Update(bool& handled, bool& over)
{
    if (!IsVisible())
        return;
    CGameData& game = Game();
    game.input.mouseOver[kExchangeMouseOver] = 0;
    // The inventory and open boxes take precedence: nothing below runs, neither the control states
    // nor the item handling.
    if (game.input.mouseOver[kInventoryMouseOver] != 0 || trade::IsAnyBoxOpen())
        return;
    const CInputState& input = CInputState::GetInstance();
    if (input.IsMouseInRect(GetX(), GetY(), GetX() + GetWidth(), GetY() + GetHeight()))
    {
        over = true;
        for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
            if (input.IsButtonDown(button) || input.WasButtonDown(button))
            {
                handled = true;
                game.input.mouseOver[kExchangeMouseOver] = 1;
            }
    }

    // In a running exchange a held item blocks cancelling and changing the gold. After closing,
    // the player may hold an item without these limits.
    const bool holding = game.GetPickedItem() != nullptr;
    const bool running = !m_closed;
    Find(Control::OwnCancel)->Enable(!(holding && running));
    Find(Control::Gold)->Enable(!(holding && running));
    const bool partnerLocked = Find(Control::PartnerLock)->GetCheckState() != 0;
    CGUICheckBox& ownLock = Mark(Control::OwnLock);
    CGUICheckBox& ownAccept = Mark(Control::OwnAccept);
    // Accepting requires both locks, so neither side can agree to an offer that is still open to
    // change.
    ownAccept.Enable((!holding || m_closed) && partnerLocked && ownLock.IsChecked());
    if (ownAccept.IsChecked())
    {
        // An accepted offer implies a lock, which therefore cannot be opened on its own until the
        // acceptance is withdrawn.
        ownLock.SetCheckState(1);
        if (!(holding && running))
            ownLock.Enable(false);
    }
    else
        ownLock.Enable(true);

    // The number box opened by AskGold fills m_goldAnswer and m_goldAmount, which are polled here.
    // Zero means that no answer is waiting, so resetting both makes sure an answer is used once.
    if (m_goldAnswer != 0)
    {
        if (IsAcceptedAnswer(m_goldAnswer))
            ChangeGoldOffer();
        if (IsAnswered(m_goldAnswer))
        {
            m_goldAnswer = 0;
            m_goldAmount = 0;
            return;
        }
    }
    if (LayoutAndPickItems())
    {
        // Taking an item out changes the offer, so the marks must be withdrawn. Emptying a closed
        // exchange needs no such command.
        if (running)
            BeforeOfferChange();
        return;
    }
    DropOnOwnGrid();
}

void CExchangeDlg::SendCommand(uint8_t kind) const
{
    RequestExchangeCmd(PartnerId(), kind);
}

// The lock is the second check of the protocol and the acceptance the first, as OnLockClick and
// OnAcceptClick show. The commands are sent before the change of gold or items that makes this
// necessary.
void CExchangeDlg::BeforeOfferChange()
{
    const bool partnerAccepted = Find(Control::PartnerAccept)->GetCheckState() != 0;
    const bool partnerLocked = Find(Control::PartnerLock)->GetCheckState() != 0;
    if (partnerAccepted && Find(Control::OwnAccept)->IsEnabled() && !partnerLocked &&
        !Mark(Control::OwnLock).IsChecked())
        return;
    SendCommand(static_cast<uint8_t>(ExchangeCommand::ClearSecondCheck));
    SendCommand(static_cast<uint8_t>(ExchangeCommand::ClearFirstCheck));
}

// Turns the wanted total into a transfer of the difference. With 900 in the purse and 100 offered,
// asking for 5,000 is cut to 1,000 and sends 900 to the exchange; asking for 40 sends 60 back.
// Only the request is made here, the amounts themselves are not touched.
void CExchangeDlg::ChangeGoldOffer()
{
    CCharStatus& status = Game().status;
    BeforeOfferChange();
    // The purse no longer holds what is offered already: all the gold is the two together.
    const uint64_t available = uint64_t{status.character.gold} + status.exchangeGold.own;
    const uint64_t amount = std::min<uint64_t>(m_goldAmount, available);
    // Signed, because the offer can also shrink. The difference lies between minus the present
    // offer and the content of the purse, so either cast below fits 32 bits.
    const int64_t delta = static_cast<int64_t>(amount) - static_cast<int64_t>(status.exchangeGold.own);
    if (delta == 0)
        return;
    // From here on the client does not count as idle, which keeps OnHide from resetting the window
    // during the transfer.
    SetClientStatus(ClientStatus::TransferGold);
    if (delta > 0)
        SendCharTransferGold(GameLink(), OwnCharacterId(), GoldContainer::Purse, GoldContainer::Exchange,
                             static_cast<uint32_t>(delta));
    else
        SendCharTransferGold(GameLink(), OwnCharacterId(), GoldContainer::Exchange, GoldContainer::Purse,
                             static_cast<uint32_t>(-delta));
}

// Places the slots of both sides at the window's current position, then lets a left press lift one
// own item. The placing must come first, since the hit test uses the slots' screen positions.
// Returns true only if an item was lifted.
bool CExchangeDlg::LayoutAndPickItems()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    for (const SlotPtr& item : status.GetExchange(ExchangeSide::Partner).GetItems())
        PlaceOtherItem(*item);
    const trade::GridFrame own = {{OwnGridLeft(), kOwnGrid.origin.y}, 8, 4, {}};
    for (const SlotPtr& item : status.GetExchange(ExchangeSide::Own).GetItems())
        trade::PlaceSlot(*item, GetX(), GetY(), own);

    const CInputState& input = CInputState::GetInstance();
    // A locked offer cannot be changed, and a second item cannot be lifted while one is held or
    // the cursor is in another mode.
    if (Mark(Control::OwnLock).IsChecked() || game.cursor.kind != 0 || game.GetPickedItem() ||
        !input.IsLButtonPressed() || CClientSocket::IsCommandBlocked(Command::CharTakeItem))
        return false;
    const POINT cursor = input.GetCursorPosition();
    for (const SlotPtr& item : status.GetExchange(ExchangeSide::Own).GetItems())
    {
        if (!trade::IsSlotUnder(*item, cursor.x, cursor.y))
            continue;
        // The item moves from the exchange straight to the cursor. The list being walked has now
        // changed, so the loop must end here.
        game.SetPickedItem(status.RemoveExchangeItem(item.get(), ExchangeSide::Own), true);
        return true;
    }
    return false;
}

// Handles a left press with a held item over the own grid. Returns true when the press was used,
// including for a refusal with a notice.
bool CExchangeDlg::DropOnOwnGrid()
{
    CGameData& game = Game();
    CCharStatus& status = game.status;
    const CInputState& input = CInputState::GetInstance();
    const CSlotItem* held = game.GetPickedItem();
    const POINT cursor = input.GetCursorPosition();
    // Items from a quick slot are refused. As a closed exchange ends here too, the wide window's
    // kOwnGrid is right for the cell without OwnGridLeft.
    if (Mark(Control::OwnLock).IsChecked() || m_closed || !input.IsLButtonPressed() || !held ||
        held->GetPos().Kind() == ContainerKind::QuickSlot || !kOwnGrid.Contains(GetX(), GetY(), cursor.x, cursor.y))
        return false;
    const GUIPoint cell = kOwnGrid.CellAt(GetX(), GetY(), cursor.x, cursor.y);
    const Placement place = status.CheckPlacement(*held, ContainerKind::Exchange, cell.x, cell.y);
    if (!place.allowed)
        return false;
    if (held->GetInfo().tradable == 0)
    {
        trade::ShowNotice(TableText(trade::kNotTradableText));
        return true;
    }
    const ItemPos target = ItemPos::Cell(ContainerKind::Exchange, cell.x, cell.y);
    const ItemPos from = held->GetPos();
    // Looks up what now lies where the held item came from, in the container its position names.
    // PlanDrop needs it to choose the kind of drop.
    const CSlotItem* source = from.Kind() == ContainerKind::Inventory ? status.FindInventoryItemByPos(from)
                              : from.Kind() == ContainerKind::Exchange
                                  ? status.FindExchangeItemByPos(from, ExchangeSide::Own)
                                  : nullptr;
    const CSlotItem* ownAtSource = status.FindExchangeItemByPos(from, ExchangeSide::Own);
    const trade::DropPlan plan = trade::PlanDrop(*held, target, place.occupant, source, ownAtSource != nullptr);
    // Putting an item back is finished locally, without a request and without touching the marks:
    // it joins a stack at the target or returns to the free cell.
    if (plan.kind == trade::DropKind::PutBack)
    {
        SlotPtr item = game.TakePickedItem();
        if (CSlotItem* stack = status.FindExchangeItemByPos(target, ExchangeSide::Own); stack && item->IsStackable())
            stack->SetCount(static_cast<uint8_t>(std::min(stack->GetCount() + item->GetCount(), 255)));
        else if (!stack)
            status.AddExchangeItem(std::move(item), ExchangeSide::Own, true);
        return true;
    }
    if (plan.kind == trade::DropKind::Nothing)
        return false;
    // Reached only when a drop will really be sent, so a press without effect leaves the marks
    // alone.
    BeforeOfferChange();
    trade::SendDrop(plan, *held, target, place.occupant);
    return true;
}

// The box has already changed when this runs, so IsChecked gives the wanted state. A click that is
// not allowed is undone by flipping the box back silently.
void CExchangeDlg::OnLockClick()
{
    CGUICheckBox& lock = Mark(Control::OwnLock);
    if (m_closed || Game().GetPickedItem())
    {
        SetMark(Control::OwnLock, !lock.IsChecked());
        return;
    }
    SendCommand(
        static_cast<uint8_t>(lock.IsChecked() ? ExchangeCommand::SetSecondCheck : ExchangeCommand::ClearSecondCheck));
}

// Like the lock, the box has already changed, and each refusal must reset it. Withdrawing an
// acceptance is sent at once; giving one is first checked against the purse and then against the
// room for the partner's items.
void CExchangeDlg::OnAcceptClick()
{
    CGUICheckBox& accept = Mark(Control::OwnAccept);
    const bool partnerLocked = Find(Control::PartnerLock)->GetCheckState() != 0;
    if (m_closed || Game().GetPickedItem() || !partnerLocked || !Mark(Control::OwnLock).IsChecked())
    {
        SetMark(Control::OwnAccept, !accept.IsChecked());
        return;
    }
    if (!accept.IsChecked())
        return SendCommand(static_cast<uint8_t>(ExchangeCommand::ClearFirstCheck));
    const CCharStatus& status = Game().status;
    if (!CanTakeOtherGold(status.character.gold, status.exchangeGold.partner))
    {
        SetMark(Control::OwnAccept, false);
        return trade::ShowNotice(TableText(Text::TooMuchGold));
    }
    if (!HasRoomForOtherItems())
    {
        SetMark(Control::OwnAccept, false);
        return trade::ShowNotice(TableText(Text::NoRoom));
    }
    // The side that accepts second sends Complete, while the first only sets its check.
    const bool partnerAccepted = Find(Control::PartnerAccept)->GetCheckState() != 0;
    SendCommand(static_cast<uint8_t>(partnerAccepted ? ExchangeCommand::Complete : ExchangeCommand::SetFirstCheck));
}

// While the exchange runs, only a request is sent and the window waits for the result. Once
// closed, Cancel runs locally: both gold offers are already zero, and the window hides if no item
// is left.
void CExchangeDlg::OnCancelClick()
{
    if (m_closed)
        return Cancel();
    SendCommand(static_cast<uint8_t>(ExchangeCommand::Cancel));
}

// Opens the number box for the new total offer, not for an addition to it. The box gets the
// addresses of both members, and Update picks the answer up. Nothing is asked while the own offer
// is locked or an item is held.
void CExchangeDlg::AskGold()
{
    CGameData& game = Game();
    if (game.requests.guildSafe != 0)
    {
        m_goldAnswer = 0;
        m_goldAmount = 0;
        return;
    }
    if (Mark(Control::OwnLock).IsChecked() || game.cursor.kind != 0 || game.GetPickedItem())
        return;
    trade::AskNumber(TableText(Text::AskGold), &m_goldAnswer, &m_goldAmount);
}

void CExchangeDlg::OnControl(const ControlEvent& event)
{
    // Changes made by SetMark end here and are not treated as clicks.
    if (m_settingMarks)
        return;
    switch (static_cast<Control>(event.id))
    {
    case Control::OwnLock:
        if (event.kind == ControlEventKind::CheckChanged)
            OnLockClick();
        break;
    case Control::OwnAccept:
        if (event.kind == ControlEventKind::CheckChanged)
            OnAcceptClick();
        break;
    case Control::OwnCancel:
        if (event.kind == ControlEventKind::Click)
            OnCancelClick();
        break;
    case Control::Gold:
        if (event.kind == ControlEventKind::Click)
            AskGold();
        break;
    default:
        break;
    }
}
