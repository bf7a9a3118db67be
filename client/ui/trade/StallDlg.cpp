/*
 * Runs the stall window in two roles, told apart by comparing the trade partner's identifier with
 * the player's own: the owner lists goods and takes them back, a visitor picks goods to buy. The
 * goods lie in the shared character status and not in the window, so drawing, clicking and
 * clearing all go through GetGameData or FindGameData. Questions are asked in boxes that are given
 * the addresses of answer fields here; a later frame finds the field non-zero and acts on it, in
 * CheckNameAnswer for the stall's name and in Update for prices and purchases. Hiding the window
 * ends the stall or the visit and then empties the shared state.
 */
#include "client/ui/trade/StallDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/tables/WordFilter.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/net/protocol/StallPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatCommandText.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/trade/TradeTexts.h"

#include <algorithm>
#include <vector>

namespace
{
using Control = CStallDlg::Control;

enum class Text
{
    AskName = 591,
    OwnOpened = 592,
    OwnOpenedHint = 593,
    Entered = 594,
    EnteredHint = 595,
    Title = 2210,
};

constexpr uint32_t kWhite = 0xFFFFFFFF;
// Shares the customers' colour of the base window, so the stall's own notices in the chat list
// match it.
constexpr uint32_t kGreen = CItemTradeDlg::kCustomerColour;
constexpr uint32_t kNameBoxStyle = MessageBoxStyle::kCloseOkCancel | MessageBoxStyle::kWideTextField;
constexpr int kNameBoxWidth = 220;
// With this service type Open switches off accepting the name box by Return.
constexpr int32_t kServiceWithoutReturn = 4;
constexpr uint8_t kStallContainer = static_cast<uint8_t>(ContainerKind::Stall);

// Set by the constructor and cleared by the destructor; null while there is no stall window, so
// callers of GetStallDlg have to test it.
CStallDlg* g_stallDlg = nullptr;

const ControlLayout kControls[] = {
    Label({13, 20}, Text::Title),
    Label({193, 46}, trade::kOwnerText),
    Label({248, 46}, trade::kOwnerText, Control::OwnerName),
    Label({26, 74}, trade::kCustomersText),
    ListBox(Control::CustomerList, {10, 97}, {94, 173}),
    ListBox(Control::ChatList, {13, 284}, {349, 100}),
    Edit(Control::ChatEdit, {10, 387}, {360, 15}).MaxLength(48),
};

CCharStatus& Status()
{
    return GetGameData().status;
}

// An empty text counts as blank too, since there is no character to find in it.
bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The count sent to the server for an item; one that does not stack counts as 1 whatever its count
// field holds.
uint8_t CountOf(const CSlotItem& item)
{
    return item.IsStackable() ? item.GetCount() : 1;
}
} // namespace

CStallDlg* GetStallDlg()
{
    return g_stallDlg;
}

CStallDlg::CStallDlg()
{
    std::vector<BodyMark> marks = {Box({9, 81}, {96, 175}), Box({12, 268}, {351, 102}),
                                   Box({9, 371}, {362, 17}, BodyMark::kBoxBorder, 0xFFD8D0C0)};
    // Marks are placed 16 pixels higher than the controls they surround: the grid begins at y 67
    // and its frames at 51, just as the customer list at 97 has its box at 81. Moving a control
    // means moving its mark by the same amount.
    trade::AddCellFrames(marks, {kGrid.origin.x, kGrid.origin.y - 16}, kGrid.columns, kGrid.lines);
    SetUpTradeFrame(kSize, marks);
    BuildControls(kControls);
    // The base window gets pointers to the controls, so they have to be built before this call.
    SetTradeControls(&Get<CGUIEdit>(Control::ChatEdit), &Get<CGUIListBox>(Control::ChatList),
                     &Get<CGUIListBox>(Control::CustomerList));
    g_stallDlg = this;
    Show(false);
    // Set last, because Show(false) above may run OnHide, which would otherwise clear the shared
    // stall and take the focus from the chat.
    m_built = true;
}

CStallDlg::~CStallDlg()
{
    // The comparison keeps a window that is destroyed late from unregistering another one created
    // after it.
    if (g_stallDlg == this)
        g_stallDlg = nullptr;
    // The goods outlive the window in the character status, so they are cleared here as well; the
    // game data may already be gone when the program ends.
    if (CGameData* game = FindGameData())
    {
        game->status.ClearStall();
        game->input.mouseOver[2] = 0;
    }
}

bool CStallDlg::IsOwnStall() const
{
    // Partner 0 means that no stall is open. Without the first test an own identifier of 0 would
    // pass for an open own stall.
    return GetTradePartner() != 0 && GetTradePartner() == OwnCharacterId();
}

// The own stall passes through here twice: first without a name, which only puts the question and
// returns, and later with one, which fills the window. Another character's stall is entered in one
// call.
void CStallDlg::Open(uint32_t owner, std::string_view name)
{
    // Set before the question is put, so IsOwnStall already holds while the name is being typed.
    SetTradePartner(owner);
    const bool own = owner == OwnCharacterId();
    if (own && name.empty())
    {
        // The box receives the addresses of these two members, so leftovers of an earlier question
        // must be gone before CheckNameAnswer looks at them.
        m_nameBuffer.clear();
        m_nameAnswer = 0;
        CMessageBox& box = CMessageBox::Create();
        box.Show(TableText(Text::AskName), kNameBoxStyle);
        if (CGUIEdit* field = box.GetTextField())
        {
            field->SetMaxLength(kTitleLimit);
            field->SetWidth(kNameBoxWidth);
        }
        box.answer = &m_nameAnswer;
        box.textOut = &m_nameBuffer;
        const CNetworkData* network = FindNetworkData();
        if (network && network->GetServiceType() == kServiceWithoutReturn)
            box.returnAccepts = false;
        return;
    }
    // A longer name is cut to the size of a character name; OnHide later takes a filled owner name
    // as the sign that the stall got past the name question.
    m_ownerName = std::string(name.substr(0, kCharacterNameSize));
    Get<CGUILabel>(Control::OwnerName).SetText(m_ownerName);
    if (own)
    {
        TAVCreature* creature = GetCreatureMgr().GetCreature(owner);
        const CharData* data = GetCharDataMgr().GetCharData(owner);
        // Either may be missing for the own character; the stall then opens without the sign being
        // set here.
        if (creature && data)
            creature->SetSignBoard(data->stallTitle, 0);
        AddChatLine(TableText(Text::OwnOpened), kGreen);
        AddChatLine(TableText(Text::OwnOpenedHint), kWhite);
    }
    else
    {
        AddChatLine(FormatTableText(Text::Entered, m_ownerName), kGreen);
        AddChatLine(TableText(Text::EnteredHint), kWhite);
    }
    // The name can be empty here only for another's stall, as the own one has returned above. In
    // that case the chat field keeps its text and is not given the focus.
    if (!name.empty())
    {
        CGUIEdit& edit = Get<CGUIEdit>(Control::ChatEdit);
        edit.SetText("");
        edit.SetFocus();
    }
}

// Takes an answer once and clears it before acting, since Open may put a new question that uses
// the same members. A blank name asks again, a name the filter refuses or a declined box hides the
// window, and a good name is sent to the server.
void CStallDlg::CheckNameAnswer()
{
    if (m_nameAnswer == 0)
        return;
    if (IsAcceptedAnswer(m_nameAnswer))
    {
        // Copied before the buffer is cleared.
        std::string name = m_nameBuffer.substr(0, 31);
        m_nameBuffer.clear();
        m_nameAnswer = 0;
        // An empty name makes Open repeat the question instead of opening the stall.
        if (IsBlank(name))
            return Open(OwnCharacterId(), {});
        if (CWordFilter::GetInstance().Check(name))
        {
            SendCharStallOpen(GameLink(), OwnCharacterId(), name);
            Show(true);
            // The goods are put up from the inventory's item page.
            ShowInventoryItemTab();
        }
        else
        {
            trade::ShowNotice(TableText(trade::kNameRefusedText));
            Show(false);
        }
        return;
    }
    if (IsDeclinedAnswer(m_nameAnswer))
    {
        m_nameBuffer.clear();
        m_nameAnswer = 0;
        Show(false);
    }
}

void CStallDlg::ForgetSelectedItem(const CSlotItem* item)
{
    // Compares addresses, so another item of the same kind stays selected; null changes nothing.
    if (item && m_selected.Get() == item)
        m_selected = {};
}

// Addresses the line by name to the owner first and then to each customer. Entries with identifier
// 0 are skipped as empty places.
void CStallDlg::SendTradeChat(std::string_view text)
{
    std::vector<std::string> recipients = {m_ownerName};
    for (const Customer& customer : GetCustomers())
        if (customer.id != 0)
            recipients.push_back(customer.name);
    SendCharChatEx(GameLink(), static_cast<uint8_t>(ChatKind::Stall), recipients, text);
}

void CStallDlg::AddListedItem(SlotPtr item, bool withSound)
{
    if (!item)
        return;
    // The server names the place; one outside the grid would be drawn and clicked outside the window.
    const ItemPos pos = item->GetPos();
    const ItemInfo& info = item->GetInfo();
    // The whole item has to fit, not just its corner: with ten columns an item two wide fits at x
    // 8 (8 + 2 = 10) but not at x 9 (11). A width or height of 0 counts as 1, so x 10 is refused
    // for such an item too.
    if (pos.X() + std::max<int>(info.width, 1) > kGrid.columns || pos.Y() + std::max<int>(info.height, 1) > kGrid.lines)
        return;
    CCharStatus& status = Status();
    if (status.FindStallItem(pos.Index()))
        return;
    // Keeps the cell index but replaces the container, so that later lookups and messages see a
    // place in the stall.
    item->SetItemPos(ItemPos::Slot(ContainerKind::Stall, item->GetPos().Index()));
    // The next call moves the pointer away, so the address is kept for the sound. It is used only
    // when AddStallItem hands nothing back.
    const CSlotItem* listed = item.get();
    if (status.AddStallItem(std::move(item), false))
        return;
    PlayListedSound(*listed, withSound);
}

// Forgets answers and amounts of an earlier visit, so that Update does not act on them. Partner
// and owner name are left alone, because Open may have set them before the window is shown.
void CStallDlg::OnShow(CGUIObject* sender)
{
    CItemTradeDlg::OnShow(sender);
    Get<CGUIEdit>(Control::ChatEdit).SetText("");
    m_nameBuffer.clear();
    m_nameAnswer = 0;
    m_priceAnswer = 0;
    m_price = 0;
    m_targetIndex = 0;
    m_purchaseAnswer = 0;
    m_purchaseQuantity = 0;
    m_selected = {};
}

// The messages depend on the partner and the owner name, so they must go out before ClearStall
// empties both.
void CStallDlg::OnHide(CGUIObject* sender)
{
    CItemTradeDlg::OnHide(sender);
    if (!m_built)
        return;
    Get<CGUIEdit>(Control::ChatEdit).SetText("");
    CGameData* game = FindGameData();
    if (!game)
        return;
    game->input.mouseOver[2] = 0;
    // When the whole interface is hidden the stall goes on: no message is sent and the goods stay.
    if (game->display.interfaceHidden)
        return;
    if (IsOwnStall())
    {
        // The owner name is still empty when the name question was declined or refused; no stall
        // was filled then, and nothing is sent.
        if (!m_ownerName.empty())
            SendCharStallOpen(GameLink(), OwnCharacterId(), "");
    }
    else if (GetTradePartner() != 0)
        CancelStallEnter();
    ClearStall();
    if (CChatDlg* chat = GetChatDlg())
        chat->ReleaseInputFocus();
}

void CStallDlg::ClearStall()
{
    m_nameBuffer.clear();
    m_ownerName.clear();
    SetTradePartner(0);
    // The selection goes before the goods, so it does not point at an item that is being removed.
    m_selected = {};
    if (CGameData* game = FindGameData())
        game->status.ClearStall();
    ClearCustomers();
    Get<CGUIListBox>(Control::ChatList).ClearRows();
}

// Draws from back to front: window, goods, and last the highlight of the cells under a held item.
// With a box open the highlight is left out, as Update takes no clicks then either.
void CStallDlg::Render(int x, int y)
{
    CItemTradeDlg::Render(x, y);
    const CGameData* game = FindGameData();
    if (!game)
        return;
    for (const SlotPtr& item : game->status.GetStall().GetItems())
        trade::DrawSlotInGrid(*item, GetX(), GetY(), kGrid);
    const CSlotItem* held = game->GetPickedItem();
    if (!held || trade::IsAnyBoxOpen())
        return;
    const POINT cursor = CInputState::GetInstance().GetCursorPosition();
    if (const auto highlight =
            trade::FindHighlight(*held, game->status.GetStall(), GetX(), GetY(), kGrid, cursor.x, cursor.y))
        trade::DrawHighlight(*highlight);
}

void CStallDlg::Update(bool& handled, bool& over)
{
    // Answers wait here too: an open box stops the whole method, so a price or purchase is dealt
    // with in the first frame after the boxes have closed.
    if (!IsVisible() || trade::IsAnyBoxOpen())
        return;
    CGameData* game = FindGameData();
    if (!game || game->input.mouseOver[0] != 0)
        return;
    // Rebuilt in each frame that gets this far; it becomes 1 only when a mouse button is in use
    // over the window.
    game->input.mouseOver[2] = 0;
    const CInputState& input = CInputState::GetInstance();
    if (input.IsMouseInRect(GetX(), GetY(), GetX() + GetWidth(), GetY() + GetHeight()))
    {
        over = true;
        for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
            if (input.IsButtonDown(button) || input.WasButtonDown(button))
            {
                handled = true;
                game->input.mouseOver[2] = 1;
            }
    }

    if (m_priceAnswer != 0)
    {
        if (IsAcceptedAnswer(m_priceAnswer))
            SendListing();
        // Cleared after SendListing, which reads the price and the target cell. This also runs for
        // a declined box, so the next question starts from zero.
        if (IsAnswered(m_priceAnswer))
        {
            m_targetIndex = 0;
            m_priceAnswer = 0;
            m_price = 0;
        }
    }
    if (m_purchaseAnswer != 0)
    {
        // BuyItem needs the selection and the quantity, which are reset only below.
        if (IsAcceptedAnswer(m_purchaseAnswer))
            BuyItem();
        if (IsAnswered(m_purchaseAnswer))
        {
            m_purchaseQuantity = 0;
            m_purchaseAnswer = 0;
            m_selected = {};
        }
    }

    if (IsOwnStall())
    {
        // The order matters: taking an item off the stall sets requests.stallRegister, and that
        // keeps ListHeldItem from asking a price for it with the same click.
        LayoutAndPickItems();
        ListHeldItem();
        return;
    }
    // Another character's stall.
    const bool left = input.IsLButtonEdge();
    const bool right = input.IsRButtonEdge();
    // A visitor can choose goods only with an empty hand.
    if (game->GetPickedItem() || (!left && !right))
        return;
    const POINT cursor = input.GetCursorPosition();
    // Items are placed while searching, so the hit test uses the window's present position. The
    // first hit ends the search; if both buttons go down in one frame, the left one wins.
    for (const SlotPtr& item : game->status.GetStall().GetItems())
    {
        trade::PlaceSlot(*item, GetX(), GetY(), kGrid);
        if (trade::IsSlotUnder(*item, cursor.x, cursor.y))
            return OfferItem(*item, !left);
    }
}

// Sends what ListHeldItem prepared. The hand and the item's flags are tested again, because frames
// have passed between question and answer.
void CStallDlg::SendListing()
{
    CGameData& game = GetGameData();
    const CSlotItem* held = game.GetPickedItem();
    if (!held || game.requests.stallRegister != 0)
        return;
    if (held->GetInfo().tradable == 0)
        return trade::ShowNotice(TableText(trade::kNotTradableText));
    if (m_price < 1)
        return trade::ShowNotice(FormatTableText(trade::kPriceRangeText, FormatThousands(kLargestGold)));
    // Marks a listing or removal as under way; SendListing, ListHeldItem and LayoutAndPickItems
    // start no other while it is set.
    game.requests.stallRegister = 1;
    // The target word holds the container in its low four bits and the cell index above them:
    // index 12 becomes 12 * 16 = 192 plus the container's value, which therefore has to be below
    // 16.
    SendCharStallRegisterItem(
        GameLink(), {
                        .characterId = OwnCharacterId(),
                        .ownerId = OwnCharacterId(),
                        .move = {held->GetPos().word, static_cast<ItemPosWord>(m_targetIndex << 4 | kStallContainer),
                                 CountOf(*held)},
                        .price = m_price,
                        .command = StallItemCommand::Register,
                    });
}

void CStallDlg::BuyItem()
{
    CGameData& game = GetGameData();
    if (game.requests.guildSafe != 0)
        return;
    CSlotItem* item = m_selected.Get();
    if (!item)
        return;
    // The typed number is limited to what the stack holds now: 50 asked of a stack of 20 buys 20.
    // An item that does not stack is always bought once, so OfferItem can leave the quantity at 0
    // for it.
    const uint32_t quantity =
        item->IsStackable() ? std::min<uint32_t>(m_purchaseQuantity, item->GetCount()) : uint32_t{1};
    if (quantity == 0)
        return;
    // Calculated in 64 bits, since 200 pieces at 30,000,000 come to 6,000,000,000, more than 32
    // bits can hold.
    if (uint64_t{game.status.character.gold} < uint64_t{quantity} * item->GetItem().GetBuyPrice())
        return trade::ShowNotice(TableText(trade::kNotEnoughGoldText));
    // OfferItem looked for room for a single piece; here the place has to take the full quantity.
    const std::optional<ItemPos> target =
        game.status.FindFreeInventoryPos(item->GetProtoID(), static_cast<uint8_t>(quantity), true);
    if (!target)
        return;
    RequestTradeItem({
        .partnerId = GetTradePartner(),
        .kind = TradeKind::Buy,
        .prototypeId = item->GetProtoID(),
        .source = item->GetPos().word,
        .target = target->word,
        .count = static_cast<uint8_t>(quantity),
    });
}

// The left button asks how many of a stack to buy, the right button offers the whole stack at its
// total price. An item that does not stack gets the same yes or no question from both.
void CStallDlg::OfferItem(CSlotItem& item, bool rightButton)
{
    CGameData& game = GetGameData();
    const uint32_t price = item.GetItem().GetBuyPrice();
    // Checks the price of one piece only, the least a purchase can cost; BuyItem compares the
    // purse with the full sum after the answer.
    if (game.status.character.gold < price)
        return trade::ShowNotice(TableText(trade::kNotEnoughGoldText));
    if (!game.status.FindFreeInventoryPos(item.GetProtoID(), 1, true))
        return trade::ShowNotice(TableText(trade::kNoRoomText));
    m_selected = &item;
    if (!rightButton)
    {
        if (item.IsStackable())
            return trade::AskNumber(TableText(trade::kHowManyToBuyText), &m_purchaseAnswer, &m_purchaseQuantity);
        m_purchaseQuantity = 0;
        return trade::Ask(FormatTableText(trade::kBuyForText, FormatThousands(price)), &m_purchaseAnswer);
    }
    if (!item.IsStackable())
    {
        m_purchaseQuantity = 0;
        return trade::Ask(FormatTableText(trade::kBuyForText, FormatThousands(price)), &m_purchaseAnswer);
    }
    m_purchaseQuantity = item.GetCount();
    const uint64_t total = uint64_t{price} * item.GetCount();
    // Keeps the sum below the gold limit before it is narrowed to 32 bits for the text. Selection
    // and quantity are taken back, as no question follows that would use them.
    if (total >= kLargestGold)
    {
        m_selected = {};
        m_purchaseQuantity = 0;
        return trade::ShowNotice(TableText(trade::kTooDearText));
    }
    trade::Ask(FormatTableText(trade::kBuyForText, FormatThousands(static_cast<uint32_t>(total))), &m_purchaseAnswer);
}

void CStallDlg::LayoutAndPickItems()
{
    CGameData& game = GetGameData();
    const CInputState& input = CInputState::GetInstance();
    const POINT cursor = input.GetCursorPosition();
    CSlotItem* picked = nullptr;
    // Each item is placed in every frame, click or not. The clicked one is only noted, because
    // removing it inside the loop would change the list being walked.
    for (const SlotPtr& item : game.status.GetStall().GetItems())
    {
        trade::PlaceSlot(*item, GetX(), GetY(), kGrid);
        if (!picked && !game.GetPickedItem() && input.IsLButtonEdge() && trade::IsSlotUnder(*item, cursor.x, cursor.y))
            picked = item.get();
    }
    if (!picked || game.requests.stallRegister != 0)
        return;
    // Place and count are read while the item still lies in the stall; the message below needs
    // both after it has gone to the hand.
    const ItemPosWord stallPos = picked->GetPos().word;
    const uint8_t count = CountOf(*picked);
    ForgetSelectedItem(picked);
    game.SetPickedItem(game.status.RemoveStallItem(picked), true);
    game.requests.stallRegister = 1;
    // As in a listing, the stall's place is the second word of the move. The first names just the
    // stall container, and the price is 0 for a removal.
    SendCharStallRegisterItem(GameLink(), {
                                              .characterId = OwnCharacterId(),
                                              .ownerId = OwnCharacterId(),
                                              .move = {kStallContainer, stallPos, count},
                                              .price = 0,
                                              .command = StallItemCommand::Remove,
                                          });
}

// Checks a click on the grid and asks for the price; nothing is sent until the answer reaches
// SendListing. Only an item that came from the inventory can be listed.
void CStallDlg::ListHeldItem()
{
    CGameData& game = GetGameData();
    const CInputState& input = CInputState::GetInstance();
    const CSlotItem* held = game.GetPickedItem();
    const POINT cursor = input.GetCursorPosition();
    if (!input.IsLButtonEdge() || !held || held->GetPos().Kind() != ContainerKind::Inventory ||
        !kGrid.Contains(GetX(), GetY(), cursor.x, cursor.y))
        return;
    const GUIPoint cell = kGrid.CellAt(GetX(), GetY(), cursor.x, cursor.y);
    const Placement place = game.status.GetStall().Scan(GridArea::Of(held->GetInfo(), cell.x, cell.y, 0));
    if (!place.allowed)
        return;
    if (held->GetInfo().sellable == 0)
        return trade::PrintNotice(TableText(trade::kNotSellableText), ChatType::kNotice);
    if (game.requests.stallRegister != 0)
        return;
    if (held->GetInfo().tradable == 0)
        return trade::ShowNotice(TableText(trade::kNotTradableText));
    // A place can be allowed and still be taken; the stall does not swap or merge goods, so the
    // click then does nothing.
    if (!place.IsFree())
        return;
    if (held->IsStackable())
    {
        const CSlotItem* source = game.status.GetItemAtPos(held->GetPos());
        // The held item is a part split from a stack that still lies at the same inventory place:
        // a different object there with the same prototype. Such a part has to be put down before
        // it can be listed.
        if (source && source != held && source->GetProtoID() == held->GetProtoID())
            return trade::ShowNotice(TableText(trade::kSplitStackText));
    }
    trade::AskNumber(TableText(trade::kAskPriceText), &m_priceAnswer, &m_price);
    // The cell is remembered now, since the cursor will be elsewhere when the price is accepted.
    m_targetIndex = static_cast<uint16_t>(ItemPos::Cell(ContainerKind::Stall, cell.x, cell.y).Index());
}

void CStallDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::ChatEdit) && event.kind == ControlEventKind::Key && event.value == VK_RETURN)
        SendChatLine();
}

void CStallDlg::SendChatLine()
{
    CGUIEdit& edit = Get<CGUIEdit>(Control::ChatEdit);
    std::string text = edit.GetText();
    // Emptied before the checks, so a refused line does not stay in the field either.
    edit.SetText("");
    if (text.empty())
        return;
    CWordFilter::GetInstance().Mask(text);
    CSocialRequestState& social = GetSocialRequestState();
    // The text is masked before it is compared and stored, so repeats are counted on the masked
    // form. With two equal lines on record the third is refused, and a refused line is not
    // recorded.
    if (CountRepeats(social.recentChat, text) >= 2)
        return AddChatLine(TableText(kRepeatedLineText), kGreen);
    social.PushChatLine(text);
    if (CNetworkData* network = FindNetworkData())
        network->SendChat({}, text, ChatKind::Stall, 0);
}
