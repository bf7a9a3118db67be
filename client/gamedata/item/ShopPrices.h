#pragma once

// What an NPC's shop asks and pays in gold. The shop window shows these figures and the game server charges them, so
// both take them from here: the item's own prices (CItem), the player's trade percentage and the castle's taxes, in
// floating point with a single-precision hundredth and truncated toward zero, as the server figures them.

#include "client/gamedata/item/Item.h"
#include "client/gamedata/item/ItemPos.h"

#include <cstdint>

/// That percentage of an amount of gold, truncated.
uint64_t PercentOfGold(uint32_t percent, uint64_t amount);

/// An amount of gold with that percentage of it added, within what a purse holds.
uint32_t WithPercentAdded(uint32_t amount, uint32_t percent);

/// The gold price of one unit of goods: the buy price less the trade percentage, unless a price was set or it is
/// below 10, plus the castle's trade tax.
uint32_t ShopGoldPrice(const CItem& goods, uint32_t tradePercent, uint32_t taxPercent);

/// The gold price of one unit of goods that a shop of the second gold price sells, with the castle's trade tax.
uint32_t ShopSecondGoldPrice(const ItemInfo& goods, uint32_t taxPercent);

/// The token item that one unit of goods of a token shop costs; 0 for goods that no token buys.
uint16_t ShopTokenId(const ItemInfo& goods);

/// What a shop pays for that many units of an item (one of an item that does not stack): the sell price of each, plus
/// the trade percentage when a unit is worth 10 or more.
uint64_t ShopSaleValue(const CItem& item, uint32_t count, uint32_t tradePercent);

/// What mending a piece of worn equipment costs before taxes; 0 when it is whole or cannot be mended.
uint32_t WornRepairPrice(const CItem& item);

/// A repair's cost with the camp shop's and the castle's repair taxes, each a share of the cost.
uint64_t RepairTotal(uint64_t cost, uint32_t campPercent, uint32_t castlePercent);

/// What the storage keeps of the purse for an item brought in from elsewhere, by the character's level; 0 for a move
/// that does not end in the storage or starts there.
uint32_t StorageFee(ContainerKind source, ContainerKind target, uint32_t level);
