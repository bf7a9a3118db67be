/*
 * Applies the server's replies on repairs, item use, vanished items, grants and shop trades to the
 * player's data, and stores a value for an NPC. Each handler reads its packet through Keep, which
 * records the error word, and on an error leaves before it applies any count or gold from the
 * reply. The inventory, equipment and gold they change are those of the one status in the game
 * data. A handler returns true on every path, so its result does not tell whether anything was
 * applied.
 */
#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/handlers/ItemHandlers.h"
#include "client/game/handlers/ItemReplies.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/ShopPackets.h"
#include "client/ui/chat/ChatTypes.h"

using namespace item_reply;

namespace
{

// Pairs of reply error and text number. An error without a row is dropped silently by
// ShowErrorBox.
constexpr ErrorText kRepairTexts[] = {{2, 1132},  {10, 1133}, {11, 1134}, {12, 1135},
                                      {13, 1136}, {14, 1137}, {15, 1138}, {16, 1139}};
constexpr ErrorText kRepairAllTexts[] = {{2, 1132}, {10, 1133}, {11, 1134}, {12, 1135}};
constexpr ErrorText kUseTexts[] = {{2, 328},   {3, 2621},  {4, 2582},  {5, 2601},  {6, 2622},  {7, 2623},
                                   {8, 2624},  {9, 2625},  {10, 2626}, {11, 2627}, {12, 2628}, {13, 3459},
                                   {14, 3579}, {16, 3461}, {17, 3464}, {18, 3463}, {19, 3462}, {20, 3568},
                                   {21, 2710}, {22, 2711}, {23, 2712}, {25, 3861}, {26, 4069}, {27, 4088},
                                   {28, 4113}, {29, 4115}, {30, 4116}, {31, 4117}, {33, 4118}};
// Kept out of kUseTexts because its text takes another text as argument, which a plain table row
// cannot express; RefuseOwnUse builds it.
constexpr uint16_t kUseMissingPartError = 15;
constexpr int kUseMissingPartText = 3194;
constexpr int kUseMissingPartArgument = 3460;
constexpr ErrorText kCashUseTexts[] = {{2, 328}, {20, 3568}, {33, 4118}};
constexpr ErrorText kTradeTexts[] = {{2, 312}, {3, 313}, {4, 314}, {5, 315}, {6, 13}, {7, 3580}, {8, 218}};

constexpr int kVanishedText = 67;
constexpr int kGrantedText = 427;
constexpr int kGrantRefusedText = 428;

constexpr size_t kRepairAllSlots = 15;
// Turns an item's days into minutes of play time: 30 days add 30 * 1440 = 43200.
constexpr int32_t kMinutesPerDay = 1440;

// The player must be both user and target. A use on somebody else, or by somebody else, does not
// count as own.
bool IsOwnUse(const CharUseItemReply& use)
{
    return IsOwn(use.userId) && use.userId == use.targetId;
}

/// What a use does to the used item's count, by its type.
enum class UseEffect : uint8_t
{
    None,
    Count,        ///< For any user.
    CountWhenOwn, ///< Only when the player used it.
    UsedUp,       ///< The kits: gone once the player used one.
};

// Decides how ParseCharUseItem treats the reply's remaining count. A type that is not listed keeps
// its count, whatever the reply says.
UseEffect EffectOfUse(ItemType type)
{
    switch (type)
    {
    case ItemType::Ammo:
    case ItemType::Potion:
    case ItemType::Portal:
    case ItemType::FireCracker:
    case ItemType::SkillBook:
    case ItemType::FixedPortal:
    case ItemType::SkillItem:
    case ItemType::MineralKit:
        return UseEffect::Count;
    case ItemType::ExpBook:
    case ItemType::CashBook:
    case ItemType::EventLottery:
    case ItemType::QuestItem:
        return UseEffect::CountWhenOwn;
    case ItemType::CampKit:
    case ItemType::ShortRangeArmsKit:
    case ItemType::LongRangeArmsKit:
    case ItemType::AirshipKit:
    case ItemType::WorldWeaponKKit:
    case ItemType::WorldWeaponMKit:
        return UseEffect::UsedUp;
    default:
        return UseEffect::None;
    }
}

void ForgetUseConfirmation(CGameData& game)
{
    game.pending.useConfirmItem = {};
    game.pending.useConfirmValues = {};
}

/// A refused use of the player's own frees the item that waited for it.
void RefuseOwnUse(std::span<const ErrorText> texts, uint16_t error)
{
    CGameData& game = GetGameData();
    game.status.SetSpecialItem(SpecialSlot::AwaitingUse, nullptr);
    ForgetUseConfirmation(game);
    // The table's address tells which handler refused. Error 15 gets its composed text only with
    // kUseTexts; with kCashUseTexts it goes to ShowErrorBox, finds no row and shows nothing.
    if (error == kUseMissingPartError && texts.data() == std::data(kUseTexts))
        ShowTextBox(FormatTableText(kUseMissingPartText, TableText(kUseMissingPartArgument)));
    else
        ShowErrorBox(texts, error);
}

} // namespace

bool ParseCharRepairItem(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharRepairItem(packet));
    if (reply.error != 0)
    {
        ShowErrorBox(kRepairTexts, reply.error);
        return true;
    }
    if (!IsOwn(reply->characterId))
        return true;
    CCharStatus& status = GetGameData().status;
    const ItemPos pos{reply->item};
    // Stays null for any other container or an equipment index out of range. The price is still
    // taken then, because the reply reports a repair that was charged.
    CSlotItem* item = nullptr;
    if (pos.Kind() == ContainerKind::Equipment && IsEquipmentSlot(pos))
        item = status.GetEquipItem(pos.Index());
    else if (pos.Kind() == ContainerKind::Inventory)
        item = status.FindInventoryItem(pos.Index());
    bool repairedBroken = false;
    if (item)
    {
        // Must be read before SetCount overwrites the count. For a worn item the count is its
        // durability, so 0 means that it was worn out; an inventory item never sets the flag.
        repairedBroken = item->GetCount() == 0 && pos.Kind() == ContainerKind::Equipment;
        item->SetCount(item->GetMaxDurability());
    }
    LowerGold(status, reply->price);
    // The status is refreshed only when a worn item came back from 0; a rise from 5 to the maximum
    // does not trigger it.
    if (repairedBroken)
        status.UpdateStatus(StatusUpdate::All);
    return true;
}

bool ParseCharRepairAllItem(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharRepairAllItem(packet));
    if (reply.error != 0)
    {
        ShowErrorBox(kRepairAllTexts, reply.error);
        return true;
    }
    if (!IsOwn(reply->characterId))
        return true;
    CCharStatus& status = GetGameData().status;
    bool repairedBroken = false;
    // The last equipment slot is not among those repaired.
    for (size_t slot = 0; slot < kRepairAllSlots; ++slot)
    {
        CSlotItem* item = status.GetEquipItem(slot);
        if (!item || item->IsSkill() || !item->IsRepairable())
            continue;
        // Once set, the flag stays set for the remaining slots, so a single worn-out item is
        // enough for one refresh after the loop. As in the single repair, the count is tested
        // before it is refilled.
        repairedBroken = repairedBroken || item->GetCount() == 0;
        item->SetCount(item->GetMaxDurability());
    }
    LowerGold(status, reply->price);
    if (repairedBroken)
        status.UpdateStatus(StatusUpdate::All);
    return true;
}

bool ParseCharUseItem(CGameEventHandler&, PacketBytes packet)
{
    // Comes before the reply is read, so the client is idle again on every way out, refusals
    // included.
    SetClientIdle();
    const auto reply = Keep(ReadCharUseItem(packet));
    if (reply.error != 0)
    {
        if (IsOwnUse(reply.body))
            RefuseOwnUse(kUseTexts, reply.error);
        return true;
    }
    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    const bool own = IsOwnUse(reply.body);
    if (CSlotItem* item = status.FindInventoryItem(ItemPos{reply->item}.Index()))
    {
        switch (EffectOfUse(item->GetType()))
        {
        case UseEffect::CountWhenOwn:
            if (!own)
                break;
            // Past the own check, the type is counted just like UseEffect::Count.
            [[fallthrough]];
        case UseEffect::Count:
            SetInventoryCount(status, *item, reply->remainingCount);
            break;
        case UseEffect::UsedUp:
            if (!own)
                break;
            // A kit goes whole, without a look at the remaining count. The confirmation data that
            // may refer to it is cleared along with it.
            status.RemoveInventoryItem(item);
            ForgetUseConfirmation(game);
            break;
        case UseEffect::None:
            break;
        }
    }
    // Runs for every accepted use, even when the item was not found or its count did not change.
    status.UpdateStatus(StatusUpdate::All);
    return true;
}

bool ParseCharUseCashItem(CGameEventHandler&, PacketBytes packet)
{
    CGameData& game = GetGameData();
    // Cleared before the error is checked, so a refusal ends the pending request as well.
    game.requests.cashItem = 0;
    SetClientIdle();
    const auto reply = Keep(ReadCharUseItem(packet));
    if (reply.error != 0)
    {
        if (IsOwnUse(reply.body))
            RefuseOwnUse(kCashUseTexts, reply.error);
        return true;
    }
    CSlotItem* item = game.status.FindInventoryItem(ItemPos{reply->item}.Index());
    if (!item || item->GetType() != ItemType::CashItem || !IsOwnUse(reply.body))
        return true;
    // The item's days join the timed minutes that the world entry brought, and their countdown runs.
    game.playTime.premiumMinutes += static_cast<int32_t>(item->GetInfo().periodDays) * kMinutesPerDay;
    game.playTime.premiumActive = 1;
    // Has to stay last: a remaining count of 0 frees the item, and the period days above are read
    // from it.
    SetInventoryCount(game.status, *item, reply->remainingCount);
    return true;
}

bool ParseCharDisappearItem(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharDisappearItem(packet));
    if (reply.error != 0)
        return true;
    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    // The held item goes back into the inventory, and the cursor lets go of it, so that it is held in one place only.
    if (const CSlotItem* held = game.GetPickedItem(); held && held->GetPos().Kind() == ContainerKind::Inventory)
        if (SlotPtr refused = status.AddInventoryItem(game.TakePickedItem(), true))
            game.SetPickedItem(std::move(refused), false);
    // Looked up after the held item was put back, so an item that was at the cursor can be found
    // too. One that the inventory refused has returned to the cursor instead.
    CSlotItem* item = status.FindInventoryItemByPos(ItemPos{reply->item});
    if (!item)
        return true;
    // The line takes its name from the item, so it must be printed before the removal below.
    if (reply->announced)
        AddChatLine(FormatTableText(kVanishedText, item->GetInfo().name.View()), ChatType::kInfo);
    if (reply->remainingCount == 0)
        status.RemoveInventoryItem(item);
    else
        item->SetCount(reply->remainingCount);
    return true;
}

bool ParseCharItemGrant(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharItemGrant(packet));
    if (reply.error != 0)
        return true;
    // Either lookup may give null. The chat lines below are skipped when a name they need is
    // missing, while an offer is answered regardless.
    const CharData* character = GetCharDataMgr().GetCharData(reply->characterId);
    const ItemInfo* info = CItemMgr::GetInstance().GetItemInfo(reply->prototypeId);
    switch (reply->kind)
    {
    case ItemGrantKind::Offer: {
        // An offer is answered even without a free place; the position word is then 0.
        const std::optional<ItemPos> place =
            GetGameData().status.FindFreeInventoryPos(reply->prototypeId, reply->count, true);
        const bool sent = SendCharItemGrant(GameLink(), GetNetworkData().ownCharacterId, reply->grantId,
                                            reply->prototypeId, place ? place->word : ItemPosWord{0});
        // The client goes into MoveItem only when the answer went out and named a place. Without a
        // place its status stays as it was.
        if (sent && place)
            if (CClientSocket* socket = CClientSocket::GetInstance())
                socket->SetStatus(ClientStatus::MoveItem);
        break;
    }
    case ItemGrantKind::Accepted:
        if (character && info)
            AddChatLine(FormatTableText(kGrantedText, character->name, info->name.View()), ChatType::kInfo);
        break;
    case ItemGrantKind::NoRoom:
        if (character)
            AddChatLine(FormatTableText(kGrantRefusedText, character->name), ChatType::kInfo);
        break;
    }
    return true;
}

bool ParseCharTradeItem(CGameEventHandler&, PacketBytes packet)
{
    // The move mark and the busy status end before the reply is read, so a refused trade releases
    // them too.
    GetNetworkData().itemMoveMark = false;
    SetClientIdle();
    const auto reply = Keep(ReadCharTradeItem(packet));
    if (reply.error != 0)
    {
        ShowErrorBox(kTradeTexts, reply.error);
        return true;
    }
    if (!IsOwn(reply->characterId))
        return true;
    SlotPtr bought;
    // Item data in the reply means a purchase, no data a sale. The item is built before anything
    // else changes, so data that yields no item leaves gold and inventory as they were.
    if (!reply->boughtItem.empty())
    {
        bought = CSlotItem::CreateFromData(reply->boughtItem);
        if (!bought)
            return true;
    }

    CGameData& game = GetGameData();
    CCharStatus& status = game.status;
    const uint32_t goldBefore = status.character.gold;
    status.character.gold = reply->gold;
    status.character.profile.mileage = reply->mileage;
    // The reply carries the new total, not a difference. The notice is tried only on a rise: from
    // 3999999000 to 4000000500 it appears, while a purchase that lowers the gold prints nothing.
    if (status.character.gold > goldBefore)
        NoticeGold(status);

    if (bought)
    {
        status.AddInventoryItem(std::move(bought), true);
        // A purchase may also be paid with an item. Of 10 such items a count of 3 leaves 7; a
        // count of 10 or more gives 0, which removes the stack.
        const ItemPos payment{reply->paymentItem};
        if (payment.Kind() != ContainerKind::None)
            if (CSlotItem* paid = status.FindInventoryItem(payment.Index()))
                SetInventoryCount(status, *paid,
                                  paid->GetCount() > reply->count ? paid->GetCount() - reply->count : uint8_t{0});
        return true;
    }

    const ItemPos sold{reply->soldItem};
    if (CSlotItem* held = game.GetPickedItem(); held && held->GetPos() == sold)
    {
        // Must precede FreeHeldItem, after which the pointer is no longer valid. A held item is
        // sold whole, whatever the count in the reply.
        status.UpdateQuickSlotsForItem(*held);
        FreeHeldItem();
        return true;
    }
    CSlotItem* item = status.FindInventoryItemByPos(sold);
    if (!item)
        return true;
    // Selling 5 of a stack of 20 leaves 15. An item that does not stack always leaves 0, since its
    // count is not a number of pieces to subtract from.
    const uint8_t left = item->IsStackable() && item->GetCount() > reply->count ? item->GetCount() - reply->count : 0;
    item->SetCount(left);
    status.UpdateQuickSlotsForItem(*item);
    // Matched by prototype, not by slot, so a waiting sale of another stack of the same kind is
    // dropped too.
    if (const CSlotItem* awaiting = game.pending.saleItem.Get();
        awaiting && awaiting->GetProtoID() == item->GetProtoID())
    {
        game.pending.saleItem = {};
        game.pending.saleCount = 0;
    }
    // Removal waits until here because the quick slots and the comparison above still read the
    // item.
    if (left == 0)
        status.RemoveInventoryItem(item);
    return true;
}

bool ParseCharNPCInfo(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharNPCInfo(packet));
    if (reply.error != 0)
        return true;
    // An NPC that the manager does not know is ignored.
    if (CNPCInfo* npc = CNPCMgr::GetInstance().FindNPC(reply->npcId))
        if (npc->infoValue != static_cast<int32_t>(reply->value))
            npc->infoValue = static_cast<int32_t>(reply->value);
    return true;
}
