/*
 * Works out shop prices, sale values, repair totals and storage fees from an item's own prices and
 * the percentages that apply. Taxes go through PercentOfGold, which truncates, while the trade
 * percentage goes through TradeShare, which adds a tenth first. Each share is truncated by itself,
 * so the order of the steps affects the last gold piece.
 */
#include "client/gamedata/item/ShopPrices.h"

#include "client/net/protocol/CharacterRecords.h"

#include <algorithm>
#include <cmath>

namespace
{
// The float literal is slightly below a hundredth, so exact shares fall just short: PercentOfGold
// gives 9 for 10% of 100, whereas the added tenth lets TradeShare give 10.
constexpr double kHundredth = 0.01f;
/// The trade percentage's share is rounded up from a tenth.
constexpr double kShareRounding = 0.1;
/// Cheaper goods, and goods that fetch less, are not haggled over.
constexpr uint32_t kLeastHaggledPrice = 10;
constexpr uint32_t kStorageFeePerLevel = 20;
constexpr uint16_t kBronzeToken = 3401;
constexpr uint16_t kSilverToken = 3402;

uint64_t TradeShare(uint32_t percent, uint64_t amount)
{
    const double share = percent * kHundredth * static_cast<double>(amount) + kShareRounding;
    return share > 0 ? static_cast<uint64_t>(std::trunc(share)) : 0;
}
} // namespace

uint64_t PercentOfGold(uint32_t percent, uint64_t amount)
{
    return static_cast<uint64_t>(std::trunc(percent * kHundredth * static_cast<double>(amount)));
}

uint32_t WithPercentAdded(uint32_t amount, uint32_t percent)
{
    // The sum is formed in 64 bits and capped before it is narrowed, so a large price cannot wrap
    // round to a small one.
    return static_cast<uint32_t>(std::min(amount + PercentOfGold(percent, amount), uint64_t{kLargestGold}));
}

uint32_t ShopGoldPrice(const CItem& goods, uint32_t tradePercent, uint32_t taxPercent)
{
    // The tax falls on the reduced price. A buy price of 1000 with 10% trade and 5% tax drops to
    // 900, gains 44 and ends at 944. The discount is capped at the price, so a percentage above
    // 100 gives 0 and not an unsigned wrap.
    uint32_t price = goods.GetBuyPrice();
    if (goods.GetPriceOverride() == 0 && price >= kLeastHaggledPrice)
        price -= static_cast<uint32_t>(std::min<uint64_t>(price, TradeShare(tradePercent, price)));
    return WithPercentAdded(price, taxPercent);
}

uint32_t ShopSecondGoldPrice(const ItemInfo& goods, uint32_t taxPercent)
{
    return WithPercentAdded(goods.secondGoldPrice, taxPercent);
}

uint16_t ShopTokenId(const ItemInfo& goods)
{
    switch (goods.tokenKind)
    {
    case 2:
        return kBronzeToken;
    case 3:
        return kSilverToken;
    default:
        return 0;
    }
}

uint64_t ShopSaleValue(const CItem& item, uint32_t count, uint32_t tradePercent)
{
    const uint32_t unit = item.GetSellPrice();
    const uint64_t value = uint64_t{unit} * (item.GetInfo().IsStackable() ? count : 1);
    // The threshold looks at one unit, not at the stack: 100 units at 9 fetch a plain 900, while
    // 50 at 12 with 10% fetch 660.
    return unit >= kLeastHaggledPrice ? value + TradeShare(tradePercent, value) : value;
}

uint32_t WornRepairPrice(const CItem& item)
{
    const ItemInfo& info = item.GetInfo();
    if (!info.IsEquipment() || info.IsStackable() || item.GetNumOrDurability() >= item.GetMaxNumOrDurability())
        return 0;
    return item.GetRepairPrice();
}

uint64_t RepairTotal(uint64_t cost, uint32_t campPercent, uint32_t castlePercent)
{
    // Neither tax is charged on the other. A cost of 1000 with 5% and 10% comes to 1000 + 49 + 99
    // = 1148.
    return cost + PercentOfGold(campPercent, cost) + PercentOfGold(castlePercent, cost);
}

uint32_t StorageFee(ContainerKind source, ContainerKind target, uint32_t level)
{
    return target == ContainerKind::Storage && source != ContainerKind::Storage ? level * kStorageFeePerLevel : 0;
}
