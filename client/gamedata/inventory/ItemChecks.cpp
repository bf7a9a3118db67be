/*
 * Puts items where a position says and answers what the character may do with them: wear, socket,
 * combine, use or pay for. Placement picks the container by the position's kind and hands back
 * what that container does not keep, so the caller owns the left-over and must not drop it unseen.
 * The checks weigh the items against the item tables and the character's own values, and leave
 * both items and character as they were.
 */
#include "client/gamedata/item/ShopPrices.h"
#include "client/gamedata/status/CharStatus.h"
#include "client/gamedata/status/ItemRequirements.h"
#include "client/gamedata/StatusHost.h"
#include "client/gamedata/tables/ClassTable.h"
#include "client/gamedata/tables/ItemMgr.h"

namespace
{
constexpr uint16_t kFirstArmourGem = 1957;
constexpr uint16_t kLastArmourGem = 1968;
constexpr uint16_t kGemRemover = 1970;
constexpr uint16_t kSocketAdder = 1971;
constexpr uint8_t kUpgradeLevelForNewSocket = 10;

// Gems and runes are accepted one at a time; a stack of two is refused.
bool IsSingle(const CSlotItem& item, ItemType type)
{
    return item.GetType() == type && item.GetCount() == 1;
}

std::optional<OutfitView> GetOutfitView(ItemType type)
{
    switch (type)
    {
    case ItemType::Shirt:
        return OutfitView::Shirt;
    case ItemType::Tunic:
        return OutfitView::Tunic;
    case ItemType::ConArmour:
    case ItemType::DexArmour:
        return OutfitView::Armour;
    default:
        return std::nullopt;
    }
}
} // namespace

SlotPtr CCharStatus::SetItemAtPos(ItemPos pos, SlotPtr item, bool withSound)
{
    switch (pos.Kind())
    {
    case ContainerKind::Equipment:
        return SetEquipItem(pos.Index(), std::move(item), withSound);
    case ContainerKind::Inventory:
        return AddInventoryItem(std::move(item), withSound);
    case ContainerKind::Cursor:
        // The host takes ownership here. Its default does nothing with the item, which is then
        // destroyed.
        GetStatusHost().SetPickedItem(std::move(item), withSound);
        return nullptr;
    case ContainerKind::Special:
        // The cast below keeps only 8 bits: without this test, index 256 would become 0 and fill
        // the slot UpgradeTarget.
        if (pos.Index() > UINT8_MAX)
            return item;
        return SetSpecialItem(static_cast<SpecialSlot>(pos.Index()), std::move(item));
    case ContainerKind::Exchange:
        return AddExchangeItem(std::move(item), ExchangeSide::Own, withSound);
    case ContainerKind::Storage:
        return AddStorageItem(std::move(item), withSound);
    default:
        return item;
    }
}

SlotPtr CCharStatus::SetEquipItem(size_t slot, SlotPtr item, bool withSound)
{
    SlotPtr leftOver = PutOn(slot, std::move(item), withSound);
    // Read after the swap, so this is the type now worn. A slot that was emptied, or that does not
    // exist, yields None and changes no view.
    const std::optional<OutfitView> view = GetOutfitView(GetEquipType(slot));
    if (withSound && view && character.profile.race == kRaceHuman)
        GetStatusHost().ShowOutfitView(*view);
    return leftOver;
}

bool CCharStatus::CanEquip(const CSlotItem& item) const
{
    return MayWear(item.GetItem(),
                   {m_currentStats, GetClass(), character.profile.level, GetAbilityValue(Ability::ItemLevel)});
}

bool CCharStatus::CanInsertGem(const CSlotItem& target, const CSlotItem& gem)
{
    const CEquipment* equipment = target.GetItem().AsEquipment();
    if (!equipment || !IsSingle(gem, ItemType::Gem))
        return false;

    const std::span<const uint8_t> sockets = equipment->GetSockets();
    // A socket value of 0 is an empty socket. With sockets {5, 0} this points at the second, with
    // {5, 7} at the end.
    const auto firstEmpty = std::ranges::find(sockets, 0);
    const uint16_t id = gem.GetProtoID();
    // Asks for an upgrade level of exactly 10; a higher one is refused too.
    if (id == kSocketAdder)
        return sockets.size() < kMaxSockets && equipment->GetUpgradeLevel() == kUpgradeLevelForNewSocket;
    // Something must sit in the first socket. Equipment without sockets is refused as well,
    // because begin and end are then the same.
    if (id == kGemRemover)
        return firstEmpty != sockets.begin();
    if (id >= kFirstArmourGem && id <= kLastArmourGem)
        return IsArmourKind(equipment->GetKind());
    return firstEmpty != sockets.end();
}

// The result may be 0, which is a valid answer, so callers must test whether there is a value and
// not the number. A free socket of 2 gives 1 for a rune and 2 for the remover; 1 gives 0 for a
// rune and nothing for the remover; 0 gives nothing for a rune and 0 for the remover.
std::optional<int> CCharStatus::CanInsertRune(const CSlotItem& target, const CSlotItem& rune)
{
    const CEquipment* equipment = target.GetItem().AsEquipment();
    if (!equipment || !IsSingle(rune, ItemType::Rune))
        return std::nullopt;

    const int freeSocket = equipment->GetFreeRuneSocket();
    if (rune.GetProtoID() == kRuneRemover)
        return freeSocket != 1 ? std::optional(freeSocket) : std::nullopt;
    return freeSocket != 0 ? std::optional(freeSocket - 1) : std::nullopt;
}

CompoundResult CCharStatus::CanCompound(const CSlotItem& target, const CSlotItem& held) const
{
    ChemicalInfo combination{.firstId = held.GetInfo().id,
                             .secondId = target.GetInfo().id,
                             .firstCount = held.GetCount(),
                             .secondCount = target.GetCount()};
    const ChemicalResult result = CItemMgr::GetInstance().FindChemical(combination);
    // The failures are passed on by number, so the two enumerations must keep the same values for
    // them.
    if (result != ChemicalResult::Combined)
        return static_cast<CompoundResult>(result);
    // An id of 0 means no such requirement. The quest is tested first, so it is the one reported
    // when the ability is missing too.
    if (combination.questId != 0 && !IsQuestCompleted(combination.questId))
        return CompoundResult::QuestMissing;
    if (combination.abilityId != 0 && !HasLearned(combination.abilityId, combination.abilityLevel))
        return CompoundResult::AbilityMissing;
    return CompoundResult::Allowed;
}

void CCharStatus::ChargeStorageFee(ContainerKind source, ContainerKind target)
{
    // Takes no more than there is: a fee of 80 from 50 gold leaves 0 instead of wrapping round.
    character.gold -= std::min(character.gold, StorageFee(source, target, character.profile.level));
}

bool CCharStatus::CanAddGold(uint32_t added, uint32_t taken) const
{
    // Compares without forming the sum, which could overflow. `taken` must not exceed the gold
    // held, or the right side wraps.
    return UINT32_MAX - added >= character.gold - taken;
}

bool CCharStatus::IsTrading() const
{
    // Judged by contents alone: an exchange in which nobody has offered anything yet counts as no
    // trade.
    return !GetExchange(ExchangeSide::Own).IsEmpty() || !GetExchange(ExchangeSide::Partner).IsEmpty() ||
           exchangeGold.own != 0 || exchangeGold.partner != 0;
}

int32_t CCharStatus::GetCooldown(uint16_t group) const
{
    const auto found = cooldowns.find(group);
    return found != cooldowns.end() ? found->second : 0;
}

bool CCharStatus::IsItemCooldownFree(const CSlotItem& item) const
{
    // The item's skill id is its cool-down group, so items that share a skill wait together.
    return item.GetInfo().IsUsable() && GetCooldown(item.GetInfo().skillId) <= 0;
}
