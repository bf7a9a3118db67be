/*
 * Applies the replies of the item services: upgrade, gem, rune, compound and option graft. A
 * handler decodes its packet, deals with an error code, builds the new item from the reply's
 * record and swaps it into the player's CCharStatus, then brings gold, material counts and the
 * status up to date. The upgrade and the graft work on special slots, while gems, runes and
 * compounds work on worn or carried items and on the item held by the cursor. What is needed from
 * an old item, such as its level or limit state, is read before the new one takes its place.
 */
#include "client/core/GameData.h"
#include "client/core/GameMessages.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/game/handlers/ItemHandlers.h"
#include "client/game/handlers/ItemReplies.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/protocol/EnhancePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/inventory/EnhanceDlg.h"

using namespace item_reply;

namespace
{

// Pairs of an error code and the text shown for it: error 12 gives text 424. Several codes may
// share a text, as 8 to 11 and 17 do with 345; codes 14 to 16 have no pair.
constexpr ErrorText kUpgradeTexts[] = {{2, 339},  {3, 340},  {4, 341},  {5, 342},  {6, 343},  {7, 344},
                                       {8, 345},  {9, 345},  {10, 345}, {11, 345}, {12, 424}, {13, 425},
                                       {17, 345}, {18, 494}, {19, 495}, {20, 640}};
// The pairs are grouped by text and not sorted by code, so a binary search on the code would not
// work here.
constexpr ErrorText kGemTexts[] = {{2, 346}, {4, 346}, {3, 347}, {5, 347},  {6, 348},
                                   {7, 530}, {8, 530}, {9, 531}, {10, 532}, {11, 3499}};
// The same as the first five gem pairs; the gem codes from 7 up have no counterpart here.
constexpr ErrorText kRuneTexts[] = {{2, 346}, {4, 346}, {3, 347}, {5, 347}, {6, 348}};
constexpr ErrorText kCompoundTexts[] = {{3, 2253}, {4, 2252}, {5, 4326}, {6, 4326},
                                        {2, 2251}, {7, 2251}, {8, 2251}, {9, 2251}};

constexpr int kAtLimitText = 4222;
constexpr int kGraftRefusedText = 4252;
constexpr int kProtectionUsedText = 822;
constexpr int kProtectionLineType = 11;
// The one non-zero error after which ParseCharItemOptionGraft goes on to place an item.
constexpr uint16_t kGraftRefusedError = 5;

// Compared with the prototype id of the item in the upgrade material slot; together with the
// reply's durability it selects the rule in ApplyUpgradeResult.
constexpr uint16_t kGradeStone = 2008;
constexpr uint16_t kDurabilityStone = 2007;
constexpr uint8_t kHighestGradeValue = 5;

constexpr const char* kSuccessEffect = "inter_enhance_success.esf";
constexpr const char* kFailureEffect = "inter_enhance_failed.esf";
// Added to the attribute window's corner: a window at (200, 100) puts the effect at (247, 226).
constexpr float kEffectOffsetX = 47;
constexpr float kEffectOffsetY = 126;

/// Whether any attribute has reached its limit.
bool IsAtLimit(const CSlotItem* item)
{
    // A missing item and an item that is not equipment both count as not at the limit, so callers
    // may pass a slot's content without a test.
    const CEquipment* equipment = item ? item->GetItem().AsEquipment() : nullptr;
    if (!equipment)
        return false;
    return std::ranges::any_of(kAllAttributes,
                               [&](Attribute attribute) { return equipment->IsAttributeAtLimit(attribute); });
}

// Gives 0 for a missing item or one that is not equipment, so a new item of level 1 counts as a
// rise over such an old one.
uint8_t UpgradeLevelOf(const CSlotItem* item)
{
    const CEquipment* equipment = item ? item->GetItem().AsEquipment() : nullptr;
    return equipment ? equipment->GetUpgradeLevel() : 0;
}

// A range test on the enum's order, both ends included. A type inserted between ConArmour and
// SkillAKnife would count as armour or weapon too.
bool IsArmourOrWeapon(ItemType type)
{
    return type >= ItemType::ConArmour && type <= ItemType::SkillAKnife;
}

/// Decides the upgrade's outcome and applies what the stone does to the new item. True for a success.
bool ApplyUpgradeResult(CSlotItem& item, uint16_t stone, uint8_t durability, uint8_t oldLevel)
{
    // The order of the tests matters: the two special stones are settled first, each with its own
    // condition on durability, and what is left is judged by whether the level rose above
    // oldLevel.
    CEquipment* equipment = item.GetItem().AsEquipment();
    if (stone == kGradeStone && durability == 0 && equipment)
    {
        // A value that belongs to another grade kind is not carried over. A value of 7 becomes 0
        // when the kind was not Enhanced, and 5 when it was.
        if (equipment->GetGradeKind() != GradeKind::Enhanced)
            equipment->SetGradeValue(0);
        if (equipment->GetGradeValue() > kHighestGradeValue)
            equipment->SetGradeValue(kHighestGradeValue);
        // Set last, because the test above needs the kind the item arrived with.
        equipment->SetGradeKind(GradeKind::Enhanced);
        return true;
    }
    if (stone == kDurabilityStone && durability != 0)
    {
        item.GetItem().SetMaxNumOrDurability(durability);
        // For equipment the count holds the present durability, so it may not exceed the new
        // maximum: with a maximum of 40, a count of 55 becomes 40 and a count of 25 stays.
        item.SetCount(std::min(durability, item.GetCount()));
        return true;
    }
    // Needs a strict rise: from level 4, a new item of level 5 is a success and one of level 4
    // falls through to the failure below.
    if (IsArmourOrWeapon(item.GetType()) && UpgradeLevelOf(&item) > oldLevel)
        return true;
    // A failure that carries a durability sets it as the new maximum and leaves the item with 1
    // point of it. With 0, the item stays as its record built it.
    if (durability != 0)
    {
        item.GetItem().SetMaxNumOrDurability(durability);
        item.SetCount(1);
    }
    return false;
}

void PlayUpgradeEffect(bool success)
{
    auto script = std::make_unique<CEffectScript>();
    script->SetSound2D(true);
    // When the effect cannot be loaded, the script is dropped and nothing is shown; the upgrade
    // itself has already been applied by then.
    if (!script->Load(success ? kSuccessEffect : kFailureEffect, true))
        return;
    // Without a scene or an attribute window the offsets alone serve as the screen point.
    CVector2 point{kEffectOffsetX, kEffectOffsetY};
    if (const CGameScene* scene = GetGameScene())
        if (const CGUIWindow* window = scene->GetWindow<CItemAttributeDlg>())
            point = {static_cast<float>(window->GetX()) + kEffectOffsetX,
                     static_cast<float>(window->GetY()) + kEffectOffsetY};
    script->SetScreenPoint(point);
    // Ownership passes to the effect manager here, so sound and position have to be set before
    // this line.
    GetEffectMgr().AddScriptEffect(std::move(script));
}

/// The equipment slot or the inventory item that a socket reply names, taken out; null when there is none.
SlotPtr TakeSocketTarget(CCharStatus& status, ItemPos pos)
{
    // Storing nullptr in the slot hands back the item that was worn there. The index is checked
    // first, so a position outside the equipment slots takes nothing out.
    if (pos.Kind() == ContainerKind::Equipment)
        return IsEquipmentSlot(pos) ? status.SetEquipItem(pos.Index(), nullptr, false) : nullptr;
    if (pos.Kind() == ContainerKind::Inventory)
        if (CSlotItem* item = status.FindInventoryItem(pos.Index()))
            return status.RemoveInventoryItem(item);
    return nullptr;
}

/// Replaces the target of a gem or rune with the reply's record. The old item's limit state, or nothing when the
/// reply changes nothing.
std::optional<bool> ReplaceSocketTarget(ItemPos pos, const ItemRecordBytes& record, const CSlotItem** placed)
{
    CCharStatus& status = GetGameData().status;
    // Checked before anything is built or removed, so a position in any other container leaves the
    // player's items as they were.
    if (!(pos.Kind() == ContainerKind::Equipment && IsEquipmentSlot(pos)) && pos.Kind() != ContainerKind::Inventory)
        return std::nullopt;
    // The new item is built before the old one is taken out: an unreadable record then costs the
    // player nothing.
    SlotPtr item = CSlotItem::CreateFromData(record);
    if (!item)
        return std::nullopt;
    SlotPtr old = TakeSocketTarget(status, pos);
    // Has to be read before the reset below destroys the old item. An empty target gives false.
    const bool oldAtLimit = IsAtLimit(old.get());
    old.reset();
    *placed = item.get();
    // The address was stored in placed before this move, since item can no longer be used to reach
    // the object afterwards.
    if (pos.Kind() == ContainerKind::Equipment)
        status.SetEquipItem(pos.Index(), std::move(item), true);
    else
        status.AddInventoryItem(std::move(item), true);
    // Reached only once the new item is in place; on the early returns above, the held item stays
    // in hand.
    FreeHeldItem();
    status.UpdateStatus(StatusUpdate::All);
    return oldAtLimit;
}

/// The gold that a service reply reports. A service costs gold, so the purse limit is noticed only when it rose.
void TakeGold(CCharStatus& status, uint32_t gold)
{
    // Kept because the next line overwrites it. Gold going from 500 to 450 gives no notice, from
    // 500 to 600 it does.
    const uint32_t before = status.character.gold;
    status.character.gold = gold;
    if (gold > before)
        NoticeGold(status);
}

} // namespace

// Every way out of this handler clears upgradePending, through the reference taken below. A new
// early return has to do the same, or the upgrade would stay marked as waiting.
bool ParseCharUpgradeItem(CGameEventHandler&, PacketBytes packet)
{
    // Called before the packet is read, so the waiting state ends for refusals as well.
    SetClientIdle();
    const auto reply = Keep(ReadCharUpgradeItem(packet));
    CCharStatus& status = GetGameData().status;
    bool& pending = status.itemServices.upgradePending;
    if (reply.error != 0)
    {
        pending = false;
        ShowErrorBox(kUpgradeTexts, reply.error);
        return true;
    }
    if (!IsOwn(reply->characterId))
    {
        pending = false;
        return true;
    }
    const CSlotItem* old = status.GetSpecialItem(SpecialSlot::UpgradeTarget);
    CSlotItem* stone = status.GetSpecialItem(SpecialSlot::UpgradeMaterial);
    SlotPtr item = CSlotItem::CreateFromData(reply->item);
    // The old item, the stone and the new item are all needed. If one is missing, neither slot,
    // gold nor status is touched.
    if (!old || !stone || !item)
    {
        pending = false;
        return true;
    }

    // Level and limit are copied out now because the new item replaces old in its slot a few lines
    // down.
    const uint8_t oldLevel = UpgradeLevelOf(old);
    const bool oldAtLimit = IsAtLimit(old);
    CSlotItem& upgraded = *item;
    // The record does not pass through the containers' own placing code here, so the item is told
    // its slot before it is moved in; upgraded keeps it reachable after the move.
    upgraded.SetItemPos(CItemContainers::PosOf(SpecialSlot::UpgradeTarget));
    status.SetSpecialItem(SpecialSlot::UpgradeTarget, std::move(item));
    // Needs both the old and the new item at the limit, unlike the gem handler, where either is
    // enough.
    if (oldAtLimit && IsAtLimit(&upgraded))
        AddChatLine(TableText(kAtLimitText), ChatType::kNotice);

    // Reads the stone's prototype id, so it must come before the material slot may be emptied
    // below.
    PlayUpgradeEffect(ApplyUpgradeResult(upgraded, stone->GetProtoID(), reply->maxDurability, oldLevel));

    // The reply gives the number left, not the number used: 3 sets the stack to 3, and 0 empties
    // the slot.
    if (reply->materialsLeft == 0)
        status.SetSpecialItem(SpecialSlot::UpgradeMaterial, nullptr);
    else
        stone->SetCount(reply->materialsLeft);
    TakeGold(status, reply->gold);
    status.UpdateStatus(StatusUpdate::All);
    pending = false;
    return true;
}

bool ParseCharInstallGem(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharInstallGem(packet));
    if (reply.error != 0)
    {
        ShowErrorBox(kGemTexts, reply.error);
        return true;
    }
    if (IsOwn(reply->characterId))
    {
        const CSlotItem* placed = nullptr;
        // An empty result means that nothing was replaced, and then placed is still null.
        // Otherwise one notice is shown if either the old or the new item is at its limit.
        if (const std::optional<bool> oldAtLimit = ReplaceSocketTarget(ItemPos{reply->equipment}, reply->item, &placed))
            if (*oldAtLimit || IsAtLimit(placed))
                AddChatLine(TableText(kAtLimitText), ChatType::kNotice);
    }
    // Runs for replies about other characters too, but not after an error.
    CheckExchangeWindow(GetGameData().status);
    return true;
}

bool ParseCharRuneSocket(CGameEventHandler&, PacketBytes packet)
{
    const auto reply = Keep(ReadCharRuneSocket(packet));
    if (reply.error != 0)
    {
        ShowErrorBox(kRuneTexts, reply.error);
        return true;
    }
    if (IsOwn(reply->characterId))
    {
        const CSlotItem* placed = nullptr;
        // Makes the same swap as a gem does; the old item's limit state is not used, so a rune
        // gives no limit notice.
        ReplaceSocketTarget(ItemPos{reply->equipment}, reply->item, &placed);
    }
    CheckExchangeWindow(GetGameData().status);
    return true;
}

// Each return clears requests.combination first, whether the compound was refused, unreadable or
// applied.
bool ParseCharItemCompound(CGameEventHandler&, PacketBytes packet)
{
    SetClientIdle();
    const auto reply = Keep(ReadCharItemCompound(packet));
    CGameData& game = GetGameData();
    if (reply.error != 0)
    {
        game.requests.combination = 0;
        ShowErrorBox(kCompoundTexts, reply.error);
        return true;
    }
    CCharStatus& status = game.status;
    if (IsOwn(reply->characterId))
    {
        const ItemPos resultPos{reply->target};
        SlotPtr result;
        // A result is built only for a target in the inventory. For any other target the material
        // is still settled below, with result and taken both empty.
        if (resultPos.Kind() == ContainerKind::Inventory)
        {
            result = CSlotItem::CreateFromData(reply->item);
            if (!result)
            {
                game.requests.combination = 0;
                return true;
            }
        }
        SlotPtr taken;
        if (result)
        {
            // The item in the target slot is taken out before the result goes in, and kept for now
            // because it may turn out to be the rest of the material.
            if (CSlotItem* there = status.FindInventoryItem(resultPos.Index()))
                taken = status.RemoveInventoryItem(there);
            status.AddInventoryItem(std::move(result), true);
        }
        // Decides what the cursor holds afterwards. If it holds the reply's material, that stack
        // gets the new count: 5 in hand with 4 reported becomes 4. If not, the item displaced from
        // the target slot takes its place in hand. With nothing left, the hand is emptied.
        if (reply->materialsLeft != 0)
        {
            CSlotItem* held = game.GetPickedItem();
            if (held && held->GetProtoID() == reply->materialPrototypeId)
            {
                held->SetCount(reply->materialsLeft);
                held->SetItemPos(ItemPos{reply->material});
            }
            else
            {
                // The hand is cleared before taken is put into it; when nothing was displaced it
                // stays empty.
                FreeHeldItem();
                if (taken)
                {
                    taken->SetCount(reply->materialsLeft);
                    taken->SetItemPos(ItemPos{reply->material});
                    game.SetPickedItem(std::move(taken), false);
                }
            }
        }
        else
        {
            FreeHeldItem();
        }
        status.UpdateStatus(StatusUpdate::All);
    }
    CheckExchangeWindow(status);
    game.requests.combination = 0;
    return true;
}

bool ParseCharItemOptionGraft(CGameEventHandler&, PacketBytes packet)
{
    // The world has waited for this reply since the start effect: whatever it says, the wait ends.
    SetClientIdle();
    const auto reply = Keep(ReadCharItemOptionGraft(packet));
    // A refusal for want of protection still hands back the grafted item.
    if (reply.error != 0 && reply.error != kGraftRefusedError)
        return true;
    SlotPtr result = CSlotItem::CreateFromData(reply->item);
    if (!result)
        return true;
    CCharStatus& status = GetGameData().status;
    ItemServiceState& services = status.itemServices;
    // Read before the target slot is emptied three steps on. The preview, the earlier result and
    // both inputs are all cleared before the new result goes in.
    const bool oldAtLimit = IsAtLimit(status.GetSpecialItem(SpecialSlot::GraftTarget));
    status.SetSpecialItem(SpecialSlot::GraftResult, nullptr);
    services.graftPreview.reset();
    status.SetSpecialItem(SpecialSlot::GraftMaterial, nullptr);
    status.SetSpecialItem(SpecialSlot::GraftTarget, nullptr);

    CSlotItem& grafted = *result;
    grafted.SetItemPos(CItemContainers::PosOf(SpecialSlot::GraftResult));
    status.SetSpecialItem(SpecialSlot::GraftResult, std::move(result));
    // The default verdict, overwritten below by a refusal or by an item at its limit. In those
    // cases too the item already stands in the result slot.
    services.graftVerdict = GraftVerdict::Success;
    if (reply.error == kGraftRefusedError)
    {
        services.graftVerdict = GraftVerdict::Failure;
        AddChatLine(TableText(kGraftRefusedText), ChatType::kNotice);
    }
    else if (oldAtLimit || IsAtLimit(&grafted))
    {
        services.graftVerdict = GraftVerdict::Failure;
        AddChatLine(TableText(kAtLimitText), ChatType::kNotice);
    }

    // Taken after a refusal as well, since that reply also carries the gold.
    TakeGold(status, reply->gold);
    const ItemPos protection{reply->protectionItem};
    // Uses up one protection item if the reply names an inventory slot and that slot holds the
    // expected prototype. Any other content is left alone.
    if (protection.Kind() == ContainerKind::Inventory)
        if (CSlotItem* item = status.FindInventoryItem(protection.Index());
            item && item->GetProtoID() == CEnhanceDlg::kProtectionItem)
        {
            // The test keeps the count from going below zero: 3 becomes 2, 1 becomes 0, and 0
            // stays 0.
            SetInventoryCount(status, *item, item->GetCount() > 0 ? item->GetCount() - 1 : 0);
            CMessageBox::Create().Show(TableText(kProtectionUsedText), MessageBoxStyle::kCloseOk);
            AddChatLine(TableText(kProtectionUsedText), kProtectionLineType);
        }
    return true;
}

// The reply is decoded and passed to Keep, but no item, slot or request state changes here.
bool ParseCharEnhanceClose(CGameEventHandler&, PacketBytes packet)
{
    Keep(ReadCharEnhanceClose(packet));
    return true;
}
