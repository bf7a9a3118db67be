// The replies of trading between players and of the storage: the exchange, gold moving between containers, the
// storage's steps, and the stalls of players and the shops of camps.

#include "client/game/handlers/TradeHandlers.h"
#include "client/core/CreatureIdRules.h"
#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SocialRequestState.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/BroadcastCache.h"
#include "client/game/handlers/ItemReplies.h"
#include "client/game/handlers/KeepReply.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/ControlLayout.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/ExchangePackets.h"
#include "client/net/protocol/StallPackets.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/inventory/InvenSkillDlg.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/trade/StallDlg.h"
#include "client/ui/trade/StorageDlg.h"
#include "client/ui/trade/StoragePasswordChangeDlg.h"
#include "client/ui/trade/StoragePasswordDlg.h"
#include "client/ui/trade/TradeTexts.h"
#include "common/base/Format.h"

#include <algorithm>
#include <map>

namespace
{
// Numbers of entries in the text table. The enumerators and the plain constants of trade:: mix
// freely in the error tables below, since a GUINumber is built from either.
enum class Text
{
    ExchangeQuestion = 353,
    ExchangeRefused = 354,
    ExchangeBusy = 355,
    ExchangeFar = 367,
    TransferTooMuch = 399,
    TransferTooLittle = 400,
    WrongPassword = 402,
    StorageRefused = 403,
    Sold = 4266,
    CustomerCame = 392,
    UnknownCustomerCame = 393,
    CustomerLeft = 394,
    UnknownCustomerLeft = 395,
    CampShopWelcome = 137,
};

// Also the number of entries in kTabPrices: the two must change together, as BuyTab checks the
// count against this limit and then uses it as the index.
constexpr int kStorageTabLimit = 4;
// Indexed by the number of tabs owned before the purchase: with 0 tabs the next one is free, with
// 1 it costs 100000, with 3 it costs 5000000.
constexpr uint32_t kTabPrices[] = {0, 100000, 1000000, 5000000};
// The modes that the storage's steps put the chat input into. A wrong password selects one of the
// two password modes, and a finished step goes back to the normal one.
constexpr int kChatInputNormal = 2;
constexpr int kChatInputOpening = 5;
constexpr int kChatInputChanging = 6;
constexpr char kUnknownCustomer[] = "--------";

// Looks up the text for a reply's error. 0 stands for an error without a text, and callers then
// stay silent, so a table must not use 0 as a real text.
int TextFor(const std::map<int, GUINumber>& texts, int error)
{
    const auto found = texts.find(error);
    return found == texts.end() ? 0 : found->second.value;
}

// Adds the line under the own character's identifier; without a chat window the line is dropped.
void ChatLine(const std::string& text, int type)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(text, OwnCharacterId(), type);
}

/// The refusals wait for the player's OK.
void ShowTextBox(int text)
{
    CMessageBox::Create().Show(TableText(text), MessageBoxStyle::kCloseOk);
}

// Null for a character the client holds no record of. Replies can name such characters, so callers
// check the result or fall back to a text without a name.
const CharData* FindRecord(uint32_t id)
{
    return GetCreatureMgr().GetCharDataMgr().GetCharData(id);
}

// The window as a plain CGUIWindow, enough to show, hide or withdraw it; Typed below gives the
// dialog's own class. Both give null while there is no game scene.
template <class Window>
CGUIWindow* SlotOf()
{
    const CGameScene* scene = GetGameScene();
    return scene ? scene->GetWindow<Window>() : nullptr;
}

// Takes null, so that the result of SlotOf can be passed on unchecked.
void Show(CGUIWindow* window, bool show)
{
    if (window)
        window->Show(show);
}

// Stops at 0 instead of wrapping: 50 less 80 gives 0, where plain unsigned arithmetic would give a
// number above four thousand million.
uint32_t Subtract(uint32_t from, uint32_t amount)
{
    return from > amount ? from - amount : 0;
}

/// The sum, and whether it had to stop at the limit.
std::pair<uint32_t, bool> Add(uint32_t to, uint32_t amount)
{
    // Summed in 64 bits, because two 32-bit amounts can wrap: 4000000000 and 500000000 would come
    // out as 205032704 and slip under the limit.
    const uint64_t sum = uint64_t{to} + amount;
    // A sum that exactly meets the limit is kept and does not count as stopped.
    return sum > kLargestGold ? std::pair{kLargestGold, true} : std::pair{static_cast<uint32_t>(sum), false};
}

// Does nothing without a chat window, so the storage steps need not check for one.
void SetChatInputMode(int mode)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->SetInputMode(mode);
}

// The storage windows' side of the replies.

template <class Window>
Window* Typed()
{
    const CGameScene* scene = GetGameScene();
    return scene ? scene->Get<Window>() : nullptr;
}

/// The storage window takes the open mark, or loses it.
void RefreshStorage(bool open)
{
    if (CStorageDlg* storage = Typed<CStorageDlg>())
    {
        // The password mode is cleared on opening only; closing leaves it as it is.
        storage->SetOpen(open);
        if (open)
            storage->ClearPasswordMode();
    }
}

void RefreshStorageTabs()
{
    if (CStorageDlg* storage = Typed<CStorageDlg>())
        storage->SetTabCaptions();
}

// Empties both password dialogs, whichever of them asked. A caller that still needs the typed
// password has to take it first.
void ClearStoragePasswords()
{
    if (CStoragePasswordDlg* password = Typed<CStoragePasswordDlg>())
        password->ClearFields();
    if (CStoragePasswordChangeDlg* change = Typed<CStoragePasswordChangeDlg>())
        change->ClearFields();
}

/// The new password that the change window holds, which the open request then carries.
std::string TakeStoragePassword()
{
    // Returned by value, so the text outlives the clearing of the dialog's fields. Without the
    // window it is empty.
    const CStoragePasswordChangeDlg* change = Typed<CStoragePasswordChangeDlg>();
    return change ? change->GetNewPassword() : std::string();
}

// The storage dialog's password flag, sent along with the new password; 0 when there is no dialog
// to ask.
uint8_t StorageTabByte()
{
    const CStorageDlg* storage = Typed<CStorageDlg>();
    return storage ? storage->GetPasswordFlag() : 0;
}

// The stall window's side of the replies.

/// Whether the stall window shows the stall of this character.
bool IsStallWindowShowing(CreatureId owner)
{
    // Visibility alone is not enough: the window may be showing another character's stall, which
    // must stay open when this one closes.
    const CStallDlg* stall = Typed<CStallDlg>();
    return stall && stall->IsVisible() && stall->GetTradePartner() == owner;
}

// Takes over the item. With a window the item goes in through it; without one it goes straight
// into the status, so listed goods are not lost for want of a window.
void ListInStall(SlotPtr item)
{
    if (CStallDlg* stall = Typed<CStallDlg>())
        stall->AddListedItem(std::move(item), false);
    else
        GetGameData().status.AddStallItem(std::move(item), false);
}

void WithdrawFromStall(const CSlotItem& item)
{
    // The window drops its selection while the item is still in the status's list. In the other
    // order it would be handed a pointer to an item already removed. The caller must not use the
    // item after this call.
    if (CStallDlg* stall = Typed<CStallDlg>())
        stall->ForgetSelectedItem(&item);
    GetGameData().status.RemoveStallItem(&item);
}

void AddStallCustomer(CreatureId id, const std::string& name)
{
    if (CStallDlg* stall = Typed<CStallDlg>())
        stall->AddCustomer(id, name);
}

void RemoveStallCustomer(CreatureId id)
{
    if (CStallDlg* stall = Typed<CStallDlg>())
        stall->RemoveCustomer(id);
}

void AddStallChatLine(const std::string& line, CreatureId sender, int type)
{
    // The line needs both windows, since the chat window writes it and the stall window receives
    // it.
    CStallDlg* stall = Typed<CStallDlg>();
    if (CChatDlg* chat = GetChatDlg(); chat && stall)
        chat->AddTradeChatLine(*stall, line, sender, type);
}

/// The own character entered a shop camp: its window opens beside the inventory, and holds the world's input.
void EnterCampShop(CreatureId camp)
{
    // Nothing changes unless the shop accepts the camp in Open.
    CCampShopDlg* shop = Typed<CCampShopDlg>();
    if (!shop || !shop->Open(camp))
        return;
    // Lines of an earlier visit go before the welcome is added, or the welcome would be cleared
    // with them.
    if (CGUIListBox* list = shop->GetChatList())
        list->ClearRows();
    shop->AddChatLine(TableText(Text::CampShopWelcome), CItemTradeDlg::kCustomerColour);
    shop->Show(true);
    // The goods are put up from the inventory's item page.
    ShowInventoryItemTab();
    GetGameData().SetWorldInputFlag(0);
}

/// Goods that left the camp shop: a part of a stack lowers its count, the rest leaves the list; what the manager took
/// back lands on the cursor.
void TakeFromCampShop(const ItemMove& move, bool takenBack)
{
    // The goods are found by their source position in the shop's list; a reply about a position
    // that is not listed changes nothing.
    CCampShopDlg* shop = Typed<CCampShopDlg>();
    CSlotItem* item = shop ? shop->FindListedItem(move.source) : nullptr;
    if (!item)
        return;
    SlotPtr picked;
    // A part leaves only when the stack holds more than the moved count. From a stack of 50 a move
    // of 20 leaves 30; a move of 50 takes the other branch and removes the item.
    if (item->IsStackable() && item->GetCount() > move.count)
    {
        item->SetCount(static_cast<uint8_t>(item->GetCount() - move.count));
        // The copy is made after the stack was lowered, so it starts with the remaining count, 30
        // in that example, and has to be given the moved 20. Goods that were sold need no copy.
        if (takenBack)
            if ((picked = CSlotItem::CreateCopy(*item, ItemPos{move.target})))
                picked->SetCount(move.count);
    }
    else
        picked = shop->RemoveListedItem(item);
    // In all other cases the removed item is let go when picked leaves scope. Only a manager gets
    // goods back on the cursor.
    if (takenBack && picked && shop->GetMode() == CCampShopDlg::Mode::Manager)
    {
        // An item removed whole still carries its position in the shop, so it takes the target's
        // here; a copy was created with it.
        picked->SetItemPos(ItemPos{move.target});
        GetGameData().SetPickedItem(std::move(picked), true);
    }
}
} // namespace

// Steps of an exchange. A proposal is answered here or turned into a question, a refusal becomes a
// chat line, and the remaining known commands go on to the exchange window.
bool ParseCharExchangeCmd(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharExchangeCmd(packet));
    if (reply.error != 0)
    {
        // Errors 2, 3 and 4 have a text of their own; other errors end the reply silently.
        if (const int text =
                TextFor({{2, trade::kExchangeOpenText}, {3, Text::ExchangeBusy}, {4, Text::ExchangeFar}}, reply.error))
            ChatLine(TableText(text), ChatType::kNotice);
        return true;
    }
    CGameProcess* process = GetGameProcess();
    const CreatureId sender = reply->senderId;
    switch (reply->command)
    {
    case ExchangeCommand::Propose: {
        // The question and the partner are kept in the game process, so without one a proposal
        // cannot be held and is passed over.
        if (!process)
            return true;
        // With a game window open the player is not asked: the proposal is refused at once in the
        // player's name.
        if (IsAnyGameWindowOpen())
        {
            RequestExchangeCmd(sender, static_cast<uint8_t>(ExchangeCommand::Refuse));
            return true;
        }
        // The question belongs to the process because the box stays open after this handler
        // returns and writes its result through a pointer. It is reset before the box exists, so
        // that an answer to an earlier proposal cannot count for this one.
        InvitationQuestion& question = process->questions.exchange;
        question = {.answer = 0, .other = sender, .kind = 0};
        process->exchangePartner = sender;
        // The question's text needs the proposer's name; without a record no box appears, though
        // the partner is already noted.
        if (const CharData* record = FindRecord(sender))
        {
            CMessageBox& box = CMessageBox::Create();
            box.Show(FormatTableText(Text::ExchangeQuestion, record->name), MessageBoxStyle::kYesNo);
            box.answer = &question.answer;
            box.ReleaseWorldInput();
            box.returnAccepts = false;
        }
        return true;
    }
    case ExchangeCommand::Accept:
        // The partner is the other side, whoever accepted. If the own character is 10 and the
        // other 20, a reply sent by 10 gives its partnerId 20, and a reply sent by 20 gives the
        // sender, again 20.
        if (process)
            process->exchangePartner = sender == OwnCharacterId() ? reply->partnerId : sender;
        HandleExchangeWindowCmd(sender, ExchangeCommand::Accept);
        return true;
    case ExchangeCommand::Refuse:
        // The refusing character is noted even when no record gives a name for the chat line.
        GetSocialRequestState().AddTimedId(sender);
        if (const CharData* record = FindRecord(sender))
            ChatLine(FormatTableText(Text::ExchangeRefused, record->name), ChatType::kNotice);
        return true;
    case ExchangeCommand::SetFirstCheck:
    case ExchangeCommand::ClearFirstCheck:
    case ExchangeCommand::Complete:
    case ExchangeCommand::Cancel:
    case ExchangeCommand::SetSecondCheck:
    case ExchangeCommand::ClearSecondCheck:
        HandleExchangeWindowCmd(sender, reply->command);
        return true;
    default:
        return true;
    }
}

// Changes to the partner's side of the exchange only: gold, an item taken away, a new count or a
// new item. An error is dropped without a message.
bool ParseCharExchangeItem(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharExchangeItem(packet));
    if (reply.error != 0)
        return true;
    CCharStatus& status = GetGameData().status;
    const uint16_t index = ItemPos{reply->place}.Index();
    switch (reply->kind)
    {
    case ExchangeOfferKind::Gold:
        // The gold replaces the earlier offer; it is the whole amount and not an addition.
        status.exchangeGold.partner = reply->gold;
        return true;
    case ExchangeOfferKind::Removal:
        if (const CSlotItem* item = status.FindExchangeItem(index, ExchangeSide::Partner))
            status.RemoveExchangeItem(item, ExchangeSide::Partner);
        return true;
    case ExchangeOfferKind::Item:
        // A reply without an item record changes only the count of the item already at that place.
        if (reply->item.empty())
        {
            if (CSlotItem* item = status.FindExchangeItem(index, ExchangeSide::Partner))
                item->SetCount(reply->count);
            return true;
        }
        // Item data that cannot be turned into an item leaves the place as it was.
        if (SlotPtr item = CSlotItem::CreateFromData(reply->item))
        {
            // The place is emptied first, so that it does not hold two items under the same index.
            if (const CSlotItem* old = status.FindExchangeItem(index, ExchangeSide::Partner))
                status.RemoveExchangeItem(old, ExchangeSide::Partner);
            CSlotItem& placed = *item;
            if (!status.AddExchangeItem(std::move(item), ExchangeSide::Partner, true))
                if (CGameProcess* process = GetGameProcess())
                    process->PlaceExchangeItem(placed);
        }
        return true;
    }
    return true;
}

// Moves gold between purse, exchange and storage in two independent steps, first out of the
// source, then into the target. With 2000 in the purse, 500 sent to the storage leaves 1500 and
// raises the storage by 500.
bool ParseCharTransferGold(CGameEventHandler&, PacketBytes packet)
{
    // The transfer set the status that holds the world's input until this reply, whatever it says.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
    const auto reply = Keep(ReadCharTransferGold(packet));
    if (reply.error != 0)
    {
        // Only the two errors about the amount open a box; others pass without one.
        if (const int text = TextFor({{2, Text::TransferTooMuch}, {3, Text::TransferTooLittle}}, reply.error))
            ShowTextBox(text);
        return true;
    }
    // Checked after the status was set to idle, so that a reply about another character still
    // releases the input.
    if (reply->characterId != OwnCharacterId())
        return true;
    CCharStatus& status = GetGameData().status;
    const uint32_t amount = reply->amount;
    // The source stops at 0 while the target takes the whole amount, as the server reports it.
    switch (reply->source)
    {
    case GoldContainer::Purse:
        status.character.gold = Subtract(status.character.gold, amount);
        break;
    case GoldContainer::Exchange:
        status.exchangeGold.own = Subtract(status.exchangeGold.own, amount);
        break;
    case GoldContainer::Storage:
        status.storageAccount.gold = Subtract(status.storageAccount.gold, amount);
        break;
    default:
        break;
    }
    switch (reply->target)
    {
    case GoldContainer::Purse: {
        const auto [sum, saturated] = Add(status.character.gold, amount);
        status.character.gold = sum;
        if (!saturated && sum >= item_reply::kGoldNoticeLimit)
            ChatLine(FormatTableText(item_reply::kGoldNoticeText, FormatThousands(kLargestGold)), ChatType::kNotice);
        break;
    }
    case GoldContainer::Exchange:
        status.exchangeGold.own = Add(status.exchangeGold.own, amount).first;
        break;
    case GoldContainer::Storage:
        status.storageAccount.gold = Add(status.storageAccount.gold, amount).first;
        break;
    default:
        break;
    }
    // Without a source the gold came from none of the player's own containers, so it is reported
    // as received; moves between them give no such line.
    if (reply->source == GoldContainer::None)
        ChatLine(FormatTableText(item_reply::kGoldReceivedText, amount), ChatType::kInfo);
    return true;
}

// The storage's steps: opening, buying a tab, closing, changing the password and the report of its
// gold. Errors are dealt with first and change neither gold nor tabs.
bool ParseCharDepositCmd(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharDepositCmd(packet));
    CCharStatus& status = GetGameData().status;
    StorageAccount& storage = status.storageAccount;
    if (reply.error != 0)
    {
        // Error 3 is a wrong password. The fields are emptied for another try, and the chat input
        // goes to the mode of the step that failed.
        if (reply.error == 3)
        {
            ClearStoragePasswords();
            SetChatInputMode(reply->command == DepositCommand::ChangePassword ? kChatInputChanging : kChatInputOpening);
        }
        if (const int text = reply.error == 2
                                 ? trade::kStorageFeeText
                                 : TextFor({{3, Text::WrongPassword}, {4, Text::StorageRefused}}, reply.error))
            ShowTextBox(text);
        return true;
    }
    switch (reply->command)
    {
    // The storage and the inventory are shown together, as items move between them, and both
    // password dialogs go away. The chat input gives up the focus that typing a password needed.
    case DepositCommand::Open:
        RefreshStorage(true);
        RefreshStorageTabs();
        ClearStoragePasswords();
        Show(SlotOf<CStorageDlg>(), true);
        Show(SlotOf<CInvenSkillDlg>(), true);
        Show(SlotOf<CStoragePasswordDlg>(), false);
        Show(SlotOf<CStoragePasswordChangeDlg>(), false);
        SetChatInputMode(kChatInputNormal);
        if (CChatDlg* chat = GetChatDlg())
            chat->ReleaseInputFocus();
        return true;
    case DepositCommand::BuyTab: {
        // A count beyond the last tab buys nothing more and costs nothing.
        if (storage.tabCount < 0 || storage.tabCount >= kStorageTabLimit)
            return true;
        // Read with the old count, before it is raised: an owner of 2 tabs pays 1000000 and then
        // has 3.
        const uint32_t price = kTabPrices[storage.tabCount];
        status.character.gold = Subtract(status.character.gold, price);
        ++storage.tabCount;
        // The captions are set after the count was raised, so that they can take in the new tab.
        RefreshStorageTabs();
        return true;
    }
    // Only the password dialogs are hidden here; the storage window itself is told through its
    // open mark.
    case DepositCommand::Close:
        RefreshStorage(false);
        Show(SlotOf<CStoragePasswordDlg>(), false);
        Show(SlotOf<CStoragePasswordChangeDlg>(), false);
        SetChatInputMode(kChatInputNormal);
        return true;
    case DepositCommand::ChangePassword:
        // The dialog that asked is the one with two fields.
        if (storage.hasPassword)
        {
            // With a password already set the change is complete, and only the windows are left to
            // tidy up.
            RefreshStorage(true);
            ClearStoragePasswords();
            Show(SlotOf<CStoragePasswordChangeDlg>(), false);
            SetChatInputMode(kChatInputNormal);
            return true;
        }
        // For a storage without a password the reply leads to a second request that carries the
        // new one. It must be sent before the fields are cleared, or it would carry an empty text.
        SendCharDepositCmdKind1(GameLink(), TakeStoragePassword(), StorageTabByte());
        // Marked without waiting for a reply to that request, so the next reply to a change takes
        // the branch above.
        storage.hasPassword = true;
        ClearStoragePasswords();
        Show(SlotOf<CStoragePasswordChangeDlg>(), false);
        return true;
    case DepositCommand::Gold:
        // The reported amount replaces the known one; it is not added to it.
        storage.gold = reply->gold;
        storage.hasSecondFlag = reply->secondFlag != 0;
        return true;
    }
    return true;
}

// A stall's title was set or taken away. The title is remembered for any character, while the
// stall window opens only for the own stall.
bool ParseCharStallOpen(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharStallOpen(packet));
    CGameData& game = GetGameData();
    const CreatureId id = reply.body.characterId;
    const bool own = id == OwnCharacterId();
    // Cleared before the error is looked at, so a refused opening also leaves the own stall marked
    // as closed. It is set again only when the stall really opens below.
    if (own)
        game.requests.ownStallOpen = false;
    if (reply.error != 0)
        return true;
    // Cached by identifier, so the title is kept even when no record of the character exists yet.
    GetBroadcastCache().SetStallTitle(id, reply->title);
    CCreatureManager& creatures = GetCreatureMgr();
    CharData* record = creatures.GetCharDataMgr().GetCharData(id);
    // An empty title means that the stall was closed.
    if (reply->title.empty())
    {
        if (record)
        {
            record->stallTitle.clear();
            // A record can exist without a creature in the world, so the sign board is looked up
            // separately.
            if (TAVCreature* creature = creatures.GetCreature(id))
                creature->DeleteSignBoard();
        }
        // The window is withdrawn only if it shows this very stall; the closing of another one
        // nearby leaves it alone.
        if (CGUIWindow* stall = SlotOf<CStallDlg>(); stall && IsStallWindowShowing(id))
            stall->Withdraw();
        return true;
    }
    if (record)
        record->stallTitle = reply->title;
    CGameProcess* process = GetGameProcess();
    // For other characters the title is all there is to keep; their stall window opens when the
    // player enters.
    if (own && process)
    {
        game.requests.ownStallOpen = true;
        process->OpenStall(id, game.status.character.profile.name);
    }
    return true;
}

// Goods put up in or taken out of a stall or camp shop. For a registration the item still lies on
// the cursor when the reply arrives, and the reply decides where it goes.
bool ParseCharStallRegisterItem(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharStallRegisterItem(packet));
    CGameData& game = GetGameData();
    if (reply.error != 0)
    {
        // Errors 2 and 3 share one message; the others only end the pending request.
        if (reply.error == 2 || reply.error == 3)
            ShowTextBox(trade::kNotTradableText);
        game.requests.stallRegister = 0;
        return true;
    }
    CCharStatus& status = game.status;
    const ItemMove& move = reply->move;
    switch (reply->command)
    {
    case StallItemCommand::Register: {
        CSlotItem* held = game.GetPickedItem();
        SlotPtr copy = held ? CSlotItem::CreateCopy(*held, ItemPos{move.source}) : nullptr;
        // Without a held item, or without a copy of it, the server has a listing that the client
        // cannot show. A removal with the same move and price is sent to take it back.
        if (!copy)
        {
            game.requests.stallRegister = 1;
            SendCharStallRegisterItem(GameLink(), {.characterId = OwnCharacterId(),
                                                   .ownerId = OwnCharacterId(),
                                                   .move = move,
                                                   .price = reply->price,
                                                   .command = StallItemCommand::Remove});
            game.requests.stallRegister = 0;
            break;
        }
        // The price is set on the listed copy alone; the held original goes back to the inventory
        // without it.
        copy->GetItem().SetPriceOverride(reply->price);
        ListInStall(std::move(copy));
        // The stall lists the copy while the original returns to the inventory, so the two have
        // separate owners.
        if (SlotPtr back = game.TakePickedItem())
            status.AddInventoryItem(std::move(back), true);
        game.SetPickedItem(nullptr, false);
        break;
    }
    case StallItemCommand::CampRegister:
        // Goods listed in a camp shop come back through the shop's own list; the held item and its copy are both let
        // go here rather than kept by nobody.
        game.SetPickedItem(nullptr, false);
        break;
    case StallItemCommand::Remove:
        if (CSlotItem* item = status.FindStallItemByPos(ItemPos{move.source}))
        {
            // The price and the chat line are put together before the count is lowered or the item
            // withdrawn, because after a withdrawal the item can no longer be read.
            const std::string priceText = FormatThousands(item->GetItem().GetPriceOverride());
            // If 3 of a stack of 10 are sold, 7 stay listed and the line shows "3 x" and the
            // price; if all 10 are sold, the item leaves the stall.
            const bool partial = item->IsStackable() && item->GetCount() > move.count;
            const std::string line = FormatTableText(
                Text::Sold, reply->buyerName, std::string(item->GetInfo().name.View()),
                item->IsStackable() ? FormatBounded(kMaxTextSize, "%d x %s", move.count, priceText) : priceText);
            if (partial)
                item->SetCount(static_cast<uint8_t>(item->GetCount() - move.count));
            else
                WithdrawFromStall(*item);
            // A removal without a buyer's name is not a sale and gives no line.
            if (!reply->buyerName.empty())
                AddStallChatLine(line, OwnCharacterId(), ChatType::kProgress);
        }
        else if (game.GetPickedItem() && reply->characterId == OwnCharacterId())
            game.SetPickedItem(nullptr, false);
        break;
    // Both lower or remove the goods in the shop's list, but only CampRemove can hand them back to
    // the cursor.
    case StallItemCommand::CampRemove:
    case StallItemCommand::CampSold:
        TakeFromCampShop(move, reply->command == StallItemCommand::CampRemove);
        break;
    default:
        game.SetPickedItem(nullptr, false);
        return true;
    }
    game.requests.stallRegister = 0;
    return true;
}

// Someone entered or left a stall or camp shop. A reply with an owner is an arrival, and one with
// owner 0 is a departure.
bool ParseCharStallEnter(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharStallEnter(packet));
    if (reply.error != 0)
    {
        // Only error 3 cancels the entering that was under way.
        if (reply.error == 3)
            CancelStallEnter();
        return true;
    }
    CGameData& game = GetGameData();
    const CreatureId who = reply->characterId;
    const CreatureId owner = reply->ownerId;
    const CharData* record = FindRecord(who);
    if (owner != 0)
    {
        // The owner's identifier tells its kind: a player has a stall, a siege object a camp shop.
        // Other kinds are ignored.
        const CreatureKind kind = GetCreatureKindFromIdBits(owner);
        if (kind != CreatureKind::Player && kind != CreatureKind::SiegeObject)
            return true;
        const bool campShop = kind == CreatureKind::SiegeObject;
        if (who == OwnCharacterId())
        {
            // Set before any window opens, and so also when the owner's record is missing and no
            // stall window can be opened.
            game.requests.insideStall = true;
            if (campShop)
            {
                EnterCampShop(owner);
                return true;
            }
            const CharData* ownerRecord = FindRecord(owner);
            if (CGameProcess* process = GetGameProcess(); ownerRecord && process)
                process->OpenStall(owner, ownerRecord->name);
            return true;
        }
        const std::string line =
            record ? FormatTableText(Text::CustomerCame, record->name) : TableText(Text::UnknownCustomerCame);
        if (!campShop)
        {
            // A customer without a record is still listed, under the placeholder name, so that the
            // later departure has an entry to remove.
            AddStallCustomer(who, record ? record->name : kUnknownCustomer);
            AddStallChatLine(line, who, ChatType::kInfo);
        }
        else if (CCampShopDlg* shop = Typed<CCampShopDlg>())
        {
            shop->AddCustomer(who, record ? record->name : kUnknownCustomer);
            if (CChatDlg* chat = GetChatDlg())
                chat->AddTradeChatLine(*shop, line, who, ChatType::kInfo);
        }
        return true;
    }
    CGUIWindow* stall = SlotOf<CStallDlg>();
    CGUIWindow* campShop = SlotOf<CCampShopDlg>();
    // A departure names no owner, so the visible window tells which place is meant, the stall
    // window before the camp shop. If neither is visible there is nothing to update.
    CGUIWindow* shown = stall && stall->IsVisible() ? stall : campShop && campShop->IsVisible() ? campShop : nullptr;
    if (!shown)
        return true;
    // When the own character leaves, the whole window goes; when another customer leaves, only
    // that customer's entry goes and a chat line tells of it.
    if (who == OwnCharacterId())
    {
        game.requests.insideStall = false;
        shown->Withdraw();
        return true;
    }
    if (shown == stall)
    {
        AddStallChatLine(record ? FormatTableText(Text::CustomerLeft, record->name)
                                : TableText(Text::UnknownCustomerLeft),
                         who, ChatType::kInfo);
        RemoveStallCustomer(who);
    }
    else if (CCampShopDlg* shop = Typed<CCampShopDlg>())
    {
        if (CChatDlg* chat = GetChatDlg())
            chat->AddTradeChatLine(*shop,
                                   record ? FormatTableText(Text::CustomerLeft, record->name)
                                          : TableText(Text::UnknownCustomerLeft),
                                   who, ChatType::kInfo);
        shop->RemoveCustomer(who);
    }
    return true;
}

// The goods and customers of the stall or camp shop. Items arrive as records of varying length in
// one block, their prices in a separate list.
bool ParseCharStallItemInfo(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharStallItemInfo(packet));
    if (reply.error != 0)
        return true;
    const CreatureKind kind = GetCreatureKindFromIdBits(reply->ownerId);
    if (kind != CreatureKind::Player && kind != CreatureKind::SiegeObject)
        return true;
    CCampShopDlg* campShop = kind == CreatureKind::SiegeObject ? Typed<CCampShopDlg>() : nullptr;
    // A camp shop's goods can only go into its window, so without it the reply is dropped. A
    // player's stall needs no such check, because ListInStall falls back on the status.
    if (kind == CreatureKind::SiegeObject && !campShop)
        return true;
    if (campShop)
        campShop->SetTaxRate(reply->taxPercent);
    // The prices follow the records one for one; a record without a price is not for sale and is not listed.
    size_t offset = 0;
    size_t index = 0;
    const ByteView records = reply->items;
    while (offset < records.size() && index < reply->prices.size())
    {
        size_t used = 0;
        SlotPtr item = CSlotItem::CreateFromData(records.subspan(offset), &used);
        // A record that used no bytes would leave the offset in place and the loop would read it
        // again, so reading stops here.
        if (used == 0)
            break;
        offset += used;
        // The price is taken before the item is checked, so a record that gives no item still uses
        // up its own. If the second of three records fails, the third still gets the third price.
        const uint32_t price = reply->prices[index++];
        if (!item)
            continue;
        item->GetItem().SetPriceOverride(price);
        if (campShop)
            campShop->AddListedItem(std::move(item), false);
        else
            ListInStall(std::move(item));
    }
    for (const CreatureId customer : reply->customerIds)
        if (customer != 0)
        {
            const CharData* record = FindRecord(customer);
            if (campShop)
                campShop->AddCustomer(customer, record ? record->name : kUnknownCustomer);
            else
                AddStallCustomer(customer, record ? record->name : kUnknownCustomer);
        }
    return true;
}
