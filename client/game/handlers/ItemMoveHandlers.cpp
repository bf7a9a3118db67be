/*
 * Applies the server's item-move replies to the client's own state: the character's containers,
 * the item on the cursor, the pending list and the ground items. A reply is decoded, its error is
 * turned into a text, and on success the same move is repeated locally, with ownership passing
 * through SlotPtr from one container to the next. Take, swap and split first clear the shared move
 * mark, so a failed reply releases it as well. Every handler returns true, even for a reply it
 * ignores. The inventory dump at the end is also run by a pick-up that fails with error 4.
 */
#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/core/WorldServices.h"
#include "client/game/handlers/ItemHandlers.h"
#include "client/game/handlers/ItemReplies.h"
#include "client/gamedata/inventory/ItemGrid.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ChatPackets.h"
#include "client/net/protocol/FieldItemPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/StallPackets.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/inventory/InventoryTexts.h"

#include <array>

using namespace item_reply;

namespace
{

// Pairs of reply error and text table number; several errors may share one text, as 3 and 4 both
// give 320 here.
constexpr ErrorText kPullDownTexts[] = {{2, 319}, {3, 320}, {4, 320}, {5, 321}};
constexpr ErrorText kTakeTexts[] = {{2, 309}};
constexpr ErrorText kSwapTexts[] = {{2, 310}, {3, 310}, {4, 311}};
constexpr ErrorText kSplitTexts[] = {{2, 350}};
constexpr ErrorText kPickUpTexts[] = {{2, 316}, {3, 316}, {6, 316}, {4, 318}, {5, 317}, {7, 2273}, {9, 217}};

constexpr uint16_t kPickUpDumpError = 4;
constexpr uint16_t kTakeAccountError = 3;
// Bit of the network feature mask; without it, take error 3 passes with no message.
constexpr uint32_t kTakeAccountFlag = 0x8000;
constexpr uint16_t kPullDownLostError = 5;

constexpr int kStackPickedText = 272;
constexpr int kItemPickedText = 273;
constexpr int kEnhancedPrefixText = 246;

constexpr const char* kGoldSound = "%s\\Interface\\money.mnd";
constexpr const char* kSparkleSound = "%s\\Interface\\pang.mnd";
constexpr uint16_t kSparklePrototypes[] = {9915, 9916, 9917};

constexpr int kDumpTabText = 2774;
constexpr size_t kDumpLineLimit = 179;
// Fills the dump cells that no item covers, so an empty cell prints as 0xFEFFFFFFFFFFFFFF and
// stands apart from a serial.
constexpr ItemUID kEmptyCell = 0xFEFFFFFFFFFFFFFFull;

// Indexed by the numeric grade, with the leading space included so that the letters can be joined
// straight to the name. Grade 1 gives " AAA"; grade 8 gives nothing.
constexpr std::array<std::string_view, 9> kGradeLetters = {" S", " AAA", " AA", " A", " B", " C", " D", " F", ""};

// Types whose pick-up line shows the bare name even when the item counts as equipment.
constexpr ItemType kPlainNamedTypes[] = {ItemType::Shirt, ItemType::Tunic, ItemType::Arrow, ItemType::Bolt,
                                         ItemType::Ammo};

bool Contains(std::span<const ItemType> types, ItemType type)
{
    return std::ranges::find(types, type) != types.end();
}

/// The name that a pick-up line shows: for graded equipment with its grade, plus value and prefix.
std::string PickUpName(const CSlotItem& item)
{
    // Builds the name from up to four parts. With name "Sword", grade 3 and plus 2 the result is
    // "Sword A(+2)"; a prefix goes in front with a space, and a plus of 0 drops the bracket.
    const std::string name(item.GetInfo().name.View());
    const CEquipment* equipment = item.GetItem().AsEquipment();
    if (!item.GetInfo().IsEquipment() || equipment == nullptr || Contains(kPlainNamedTypes, item.GetType()))
        return name;
    const auto grade = static_cast<size_t>(equipment->GetGrade());
    // The grade comes from item data, so it is checked against the table; a value of 9 or more
    // yields no letters instead of reading past the end.
    const std::string_view letters = grade < kGradeLetters.size() ? kGradeLetters[grade] : "";
    const int plus = equipment->GetGrades().plus;
    std::string prefix;
    // Switches on the raw byte, so a kind without a case here simply gets no prefix.
    switch (static_cast<uint8_t>(equipment->GetGradeKind()))
    {
    case static_cast<uint8_t>(GradeKind::SetPiece):
        // A set id without an entry in the item tables leaves the prefix empty, and the name is
        // then shown without one.
        if (const ItemInfoEx* set = CItemMgr::GetInstance().GetItemInfoEx(item.GetInfo().setId))
            prefix = set->title.View();
        break;
    case static_cast<uint8_t>(GradeKind::Enhanced):
        prefix = TableText(kEnhancedPrefixText);
        break;
    case static_cast<uint8_t>(GradeKind::Rare):
        prefix = TableText(kRarePrefixText);
        break;
    default:
        break;
    }
    if (plus > 0)
        return prefix.empty() ? Format("%s%s(+%d)", name, letters, plus)
                              : Format("%s %s%s(+%d)", prefix, name, letters, plus);
    return prefix.empty() ? Format("%s%s", name, letters) : Format("%s %s%s", prefix, name, letters);
}

void PlayPickUpSound(uint16_t prototypeId)
{
    const bool sparkles = std::ranges::find(kSparklePrototypes, prototypeId) != std::end(kSparklePrototypes);
    PlayInterfaceSound(sparkles ? kSparkleSound : kGoldSound);
}

// Ground items are found by two 32-bit keys, while replies carry one 64-bit id. This takes the low
// half: id 0x0000000200000001 gives 1 here and 2 from SecondKey. DumpItemInfo joins them again in
// the same order.
uint32_t FirstKey(uint64_t id)
{
    return static_cast<uint32_t>(id);
}

uint32_t SecondKey(uint64_t id)
{
    return static_cast<uint32_t>(id >> 32);
}

/// Withdraws an inventory item from the own stall, where it is on sale, before it leaves the inventory.
void WithdrawFromStall(const CSlotItem& item)
{
    // Must run while the item still has its inventory position, because both the check and the
    // request read it. An item outside the inventory, or one whose serial is not in the stall,
    // sends nothing.
    CCharStatus& status = GetGameData().status;
    if (item.GetPos().Kind() != ContainerKind::Inventory || !status.FindStallItemBySerial(item.GetSerial()))
        return;
    GetGameData().requests.stallRegister = 1;
    const CreatureId own = GetNetworkData().ownCharacterId;
    // The request names the own character as both actor and owner. A stack is withdrawn with its
    // whole count, anything else with a count of 1.
    SendCharStallRegisterItem(GameLink(), {.characterId = own,
                                           .ownerId = own,
                                           .move = {.source = ItemPos::Slot(ContainerKind::Stall, 0).word,
                                                    .target = item.GetPos().word,
                                                    .count = item.IsStackable() ? item.GetCount() : uint8_t{1}},
                                           .price = 0,
                                           .command = StallItemCommand::Remove});
}

/// Takes the first pending item off the list, when it is the one that moved.
void PopPending(CCharStatus& status, const CSlotItem& moved)
{
    // The serial is compared so that a different item at the head of the list stays there; an
    // empty list is left alone.
    SetClientIdle();
    const auto& pending = status.GetPendingItems();
    if (!pending.empty() && pending.front()->GetSerial() == moved.GetSerial())
        status.PopPendingItem();
}

/// Puts an item where its new position says. What the target refuses or pushes out goes to the cursor.
void Place(CCharStatus& status, SlotPtr item, ItemPos target)
{
    // The position is written first, since the next line gives the item away. In ParseCharTakeItem
    // the cursor is already empty at this point, so an item that comes back does not replace
    // another one there.
    item->SetItemPos(target);
    if (SlotPtr left = status.SetItemAtPos(target, std::move(item), true))
        GetGameData().SetPickedItem(std::move(left), false);
}

/// The stack that a stackable item moved onto, or null.
CSlotItem* FindTargetStack(CCharStatus& status, ItemPos source, ItemPos target)
{
    // Null means there is nothing to merge with, and the caller then places the item as a whole.
    switch (target.Kind())
    {
    case ContainerKind::Equipment:
        return status.GetEquipItem(target.Index());
    case ContainerKind::Inventory:
        return status.FindInventoryItem(target.Index());
    case ContainerKind::Special:
        // Only indexes 0, 1 and 3 are looked up as stacks; a move to another special slot goes on
        // to normal placement.
        if (target.Index() == 0 || target.Index() == 1 || target.Index() == 3)
            return status.GetSpecialItem(static_cast<SpecialSlot>(target.Index()));
        return nullptr;
    case ContainerKind::Exchange:
        return status.FindExchangeItem(target.Index(), ExchangeSide::Own);
    case ContainerKind::Storage:
        // This lookup has a side effect: it charges the storage fee for stackable items whether or
        // not a stack is found. ParseCharTakeItem therefore charges it itself only in its other
        // branch, and a move is charged once.
        status.ChargeStorageFee(source.Kind(), ContainerKind::Storage);
        return status.FindStorageItem(target.Index());
    default:
        return nullptr;
    }
}

void SendDumpLine(std::string line, bool withTerminator)
{
    // Cuts long lines to 179 characters. A grid row is 6 cells of 19 characters, 114 in all, so it
    // passes uncut.
    if (line.size() > kDumpLineLimit)
        line.resize(kDumpLineLimit);
    // The server reads the grid lines with their closing zero and the item lines without it.
    SendCharChat(GameLink(), static_cast<uint8_t>(ChatKind::Report), line, 0, withTerminator);
}

} // namespace

bool ParseCharPickUp(CGameEventHandler&, PacketBytes packet)
{
    SetClientIdle();
    const auto reply = Keep(ReadCharPickUp(packet));
    if (reply.error != 0)
    {
        // For these three errors the ground item is also removed from the client's view, not just
        // reported.
        if (reply.error == 2 || reply.error == 3 || reply.error == 6)
            GetGameData().RemoveFieldItem(FirstKey(reply->fieldItemId), SecondKey(reply->fieldItemId));
        if (const int text = FindErrorText(kPickUpTexts, reply.error))
            AddChatLine(TableText(text), ChatType::kNotice);
        // Error 4 also reports the client's inventory and the ground item to the server, after the
        // player has seen the notice.
        if (reply.error == kPickUpDumpError)
            DumpItemInfo(FirstKey(reply->fieldItemId), SecondKey(reply->fieldItemId));
        return true;
    }

    CCharStatus& status = GetGameData().status;
    // A success comes in three forms: a complete new item, a count to add to an existing stack, or
    // gold. Item data, when present, is handled first, before the kind is looked at.
    if (!reply->item.empty())
    {
        SlotPtr item = CSlotItem::CreateFromData(reply->item);
        if (!item)
            return true;
        // An item sent with a pending position joins the pending list with no chat line or sound,
        // and does not enter the inventory yet.
        if (item->GetPos().Kind() == ContainerKind::Pending)
        {
            status.PushPendingItem(std::move(item));
            return true;
        }
        // The text and the prototype id are taken before the item is moved into the inventory,
        // because the pointer is empty after that.
        const std::string line = item->IsStackable() && !item->IsSkill()
                                     ? FormatTableText(kStackPickedText, item->GetInfo().name.View(), item->GetCount())
                                     : FormatTableText(kItemPickedText, PickUpName(*item));
        const uint16_t prototypeId = item->GetProtoID();
        status.AddInventoryItem(std::move(item), true);
        AddChatLine(line, ChatType::kInfo);
        PlayPickUpSound(prototypeId);
        return true;
    }
    if (reply->kind == PickUpKind::Item)
    {
        // Without item data, the target names the stack that grows. With 20 in the stack and a
        // count of 5, the chat line shows 5 and the stack becomes 25. If no stack is found there,
        // nothing changes.
        CSlotItem* stack = status.FindInventoryItem(ItemPos{reply->target}.Index());
        if (!stack)
            return true;
        AddChatLine(FormatTableText(kStackPickedText, stack->GetInfo().name.View(), reply->count), ChatType::kInfo);
        stack->SetCount(static_cast<uint8_t>(stack->GetCount() + reply->count));
        status.UpdateQuickSlotsForItem(*stack);
        PlayInterfaceSound(kGoldSound);
        return true;
    }
    RaiseGold(status, reply->gold);
    AddChatLine(FormatTableText(kGoldReceivedText, reply->gold), ChatType::kInfo);
    PlayInterfaceSound(kGoldSound);
    NoticeGold(status);
    return true;
}

bool ParseCharPullDown(CGameEventHandler&, PacketBytes packet)
{
    SetClientIdle();
    const auto reply = Keep(ReadCharPullDown(packet));
    CGameData& game = GetGameData();
    if (reply.error != 0)
    {
        // With this error the held item is discarded although the drop failed; with other errors
        // it stays on the cursor.
        if (reply.error == kPullDownLostError)
        {
            FreeHeldItem();
            CheckExchangeWindow(game.status);
        }
        game.requests.pullDown = 0;
        ShowErrorBox(kPullDownTexts, reply.error);
        return true;
    }
    if (!IsOwn(reply->characterId))
        return true;
    // The item dropped is either the head of the pending list or the one on the cursor, and the
    // source position tells which. The drop request mark is cleared afterwards, as it is on an
    // error.
    if (ItemPos{reply->source}.Kind() == ContainerKind::Pending)
    {
        SetClientIdle();
        game.status.PopPendingItem();
    }
    else
    {
        FreeHeldItem();
    }
    CheckExchangeWindow(game.status);
    game.requests.pullDown = 0;
    return true;
}

bool ParseCharFieldItemRemove(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharFieldItemRemove(packet));
    if (reply.error == 0)
        GetGameData().RemoveFieldItem(FirstKey(reply->fieldItemId), SecondKey(reply->fieldItemId));
    return true;
}

bool ParseCharFieldItemAdd(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharFieldItemAdd(packet));
    if (reply.error == 0)
        GetGameData().AddFieldItem(reply->item);
    return true;
}

bool ParseCharTakeItem(CGameEventHandler&, PacketBytes packet)
{
    CNetworkData& network = GetNetworkData();
    network.itemMoveMark = false;
    SetClientIdle();
    const auto reply = Keep(ReadCharTakeItem(packet));
    if (reply.error != 0)
    {
        // Error 3 has its own text, shown only when the feature bit is set, and does not go
        // through the table.
        if (reply.error == kTakeAccountError)
        {
            if ((network.GetFeatureMask() & kTakeAccountFlag) != 0)
                ShowTextBox(TableText(inventoryui::kMayNotMoveItemsText));
        }
        else
        {
            ShowErrorBox(kTakeTexts, reply.error);
        }
        return true;
    }
    if (!IsOwn(reply->characterId))
        return true;

    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    const ItemPos source{reply->move.source};
    const ItemPos target{reply->move.target};
    // Checked before anything is taken, so a refused slot leaves the cursor and the containers as
    // they were.
    if (target.Kind() == ContainerKind::Equipment && !IsEquipmentSlot(target))
        return true;
    // The moved item is normally looked for on the cursor; if the cursor is empty, it is pulled
    // from the source position instead. From here on this function owns it and must merge, place
    // or return it.
    SlotPtr held = game.TakePickedItem();
    if (!held)
        held = status.RemoveItemAtPos(source);
    if (!held)
        return true;

    const uint8_t moved = reply->move.count;
    if (held->IsStackable() && !held->IsSkill())
    {
        if (target.Kind() == ContainerKind::Inventory && source.Kind() == ContainerKind::Pending)
            PopPending(status, *held);
        // Merges into the stack at the target. With 10 held, 4 moved and 20 in the target, the
        // target becomes 24 and the other 6 go back to the cursor. When all of the held count
        // moved, the held item is released on return.
        if (CSlotItem* stack = FindTargetStack(status, source, target))
        {
            stack->SetCount(static_cast<uint8_t>(stack->GetCount() + moved));
            status.UpdateQuickSlotsForItem(*stack);
            if (held->GetCount() > moved)
            {
                held->SetCount(static_cast<uint8_t>(held->GetCount() - moved));
                game.SetPickedItem(std::move(held), false);
            }
            CheckExchangeWindow(status);
            return true;
        }
    }
    else
    {
        if (target.Kind() == ContainerKind::Inventory && source.Kind() == ContainerKind::Pending)
            PopPending(status, *held);
        if (target.Kind() == ContainerKind::Storage)
            status.ChargeStorageFee(source.Kind(), ContainerKind::Storage);
    }

    Place(status, std::move(held), target);
    // Worn equipment affects the character's look and values, so both are refreshed once the item
    // is in its slot.
    if (target.Kind() == ContainerKind::Equipment)
    {
        RefreshOwnEquipmentView();
        status.UpdateStatus(StatusUpdate::All);
    }
    CheckExchangeWindow(status);
    return true;
}

bool ParseCharSwapItem(CGameEventHandler&, PacketBytes packet)
{
    GetNetworkData().itemMoveMark = false;
    SetClientIdle();
    const auto reply = Keep(ReadCharSwapItem(packet));
    if (reply.error != 0)
    {
        ShowErrorBox(kSwapTexts, reply.error);
        return true;
    }
    if (!IsOwn(reply->characterId))
        return true;

    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    const ItemPos targetOfA{reply->first.target};
    const ItemPos sourceOfB{reply->second.source};
    if (targetOfA.Kind() == ContainerKind::Equipment && !IsEquipmentSlot(targetOfA))
        return true;
    CSlotItem* b = status.GetItemAtPos(sourceOfB);
    // The cursor takes precedence over the source position, as it does in ParseCharTakeItem.
    CSlotItem* a = game.GetPickedItem() ? game.GetPickedItem() : status.GetItemAtPos(ItemPos{reply->first.source});
    // Both must be known before either moves, so that neither is lost.
    if (!b || !a || a == b)
        return true;

    // B is withdrawn from the stall and taken out before A is placed. It is kept in a local until
    // the end, because A may still be on the cursor that B will take.
    WithdrawFromStall(*b);
    SlotPtr displaced = status.RemoveItemAtPos(sourceOfB);
    displaced->SetItemPos(ItemPos{reply->second.target});

    SlotPtr moving = game.TakePickedItem();
    // A did not come from the cursor, so it is still in its container and may be on sale; it gets
    // the same stall step before removal.
    if (!moving)
    {
        WithdrawFromStall(*a);
        moving = status.RemoveItemAtPos(ItemPos{reply->first.source});
    }
    // The fee needs where the item came from, so it is charged before the new position is written.
    status.ChargeStorageFee(moving->GetRestingPos().Kind(), targetOfA.Kind());
    moving->SetItemPos(targetOfA);
    // Anything the target gives back goes into the inventory, since the cursor is reserved for B.
    if (SlotPtr left = status.SetItemAtPos(targetOfA, std::move(moving), true))
        status.AddInventoryItem(std::move(left), false);
    if (targetOfA.Kind() == ContainerKind::Equipment)
    {
        RefreshOwnEquipmentView();
        status.UpdateStatus(StatusUpdate::All);
    }
    game.SetPickedItem(std::move(displaced), true);
    CheckExchangeWindow(status);
    return true;
}

bool ParseCharSplitItem(CGameEventHandler&, PacketBytes packet)
{
    GetNetworkData().itemMoveMark = false;
    SetClientIdle();
    const auto reply = Keep(ReadCharSplitItem(packet));
    if (reply.error != 0)
    {
        ShowErrorBox(kSplitTexts, reply.error);
        return true;
    }
    CCharStatus& status = GetGameData().status;
    const ItemPos source{reply->move.source};
    const ItemPos target{reply->move.target};
    // The source must still exist on the client; otherwise the new part is not created.
    if (!IsOwn(reply->characterId) || !status.GetItemAtPos(source))
        return true;
    SlotPtr part = CSlotItem::CreateFromData(reply->newItem);
    if (!part)
        return true;
    if (target.Kind() == ContainerKind::Storage)
        status.ChargeStorageFee(source.Kind(), ContainerKind::Storage);
    // The part is built from the reply's item data and its position is then set from the move's
    // target, which decides where it goes. The item on the cursor is freed afterwards.
    part->SetItemPos(target);
    status.SetItemAtPos(target, std::move(part), true);
    FreeHeldItem();
    CheckExchangeWindow(status);
    return true;
}

void DumpItemInfo(uint32_t firstKey, uint32_t secondKey)
{
    const CGameData& game = GetGameData();
    const CItemGrid& inventory = game.status.GetInventory();
    // Four tabs of six rows by six columns, indexed by tab, y and x, and filled with the empty
    // mark before items are drawn in.
    std::array<std::array<std::array<ItemUID, 6>, 6>, 4> cells{};
    for (auto& tab : cells)
        for (auto& line : tab)
            line.fill(kEmptyCell);
    for (const SlotPtr& item : inventory.GetItems())
    {
        const GridArea area = GridArea::Of(*item);
        // An item writes its serial into every cell it covers: one 2 wide and 3 high at x 4, y 0
        // fills columns 4 and 5 of rows 0 to 2. A size of 0 counts as 1, so the item still shows.
        for (int y = area.y; y < area.y + std::max(area.height, 1); ++y)
            for (int x = area.x; x < area.x + std::max(area.width, 1); ++x)
                if (area.tab >= 0 && area.tab < 4 && y >= 0 && y < 6 && x >= 0 && x < 6)
                    cells[area.tab][y][x] = item->GetSerial();
    }
    // Sends 28 lines: for each of the four tabs a heading, numbered from 1, and six rows of
    // serials.
    for (size_t tab = 0; tab < cells.size(); ++tab)
    {
        SendDumpLine(FormatTableText(kDumpTabText, tab + 1), true);
        for (const auto& line : cells[tab])
        {
            std::string text;
            for (const ItemUID serial : line)
                text += Format("0x%016I64X ", serial);
            SendDumpLine(text, true);
        }
    }
    // One line per item follows the grid, so serials in the cells can be matched to prototype,
    // position and count.
    for (const SlotPtr& item : inventory.GetItems())
        SendDumpLine(Format("ItemUID:0x%016I64X / PrototypeID:%6d / ItemPos(%d:0x%03X) / NumOrDurability:%3d",
                            item->GetSerial(), item->GetProtoID(), static_cast<int>(item->GetPos().Kind()),
                            item->GetPos().Index(), item->GetCount()),
                     false);
    // Both keys must be 0 to skip the ground item; a single zero key is still searched for.
    if (firstKey == 0 && secondKey == 0)
        return;
    for (const FieldItem& ground : game.GetFieldItems())
        if (ground.firstKey == firstKey && ground.secondKey == secondKey)
            SendDumpLine(Format("FieldObject : OID:0x%016I64X / InstanceID:%10d / TypeID:%10d(0x%08X) / "
                                "ItemPos(%5d/%5d/%5d) / Num:%3d",
                                uint64_t{secondKey} << 32 | firstKey, ground.instanceId, ground.prototypeId,
                                ground.prototypeId, static_cast<int>(ground.position.x),
                                static_cast<int>(ground.position.y), static_cast<int>(ground.position.z), ground.count),
                         true);
}
