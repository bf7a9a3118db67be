#pragma once

#include "client/gamedata/item/Item.h"
#include "client/gamedata/tables/ItemTypeTable.h"

#include <map>
#include <vector>

constexpr size_t kShopTabCount = 2;
constexpr size_t kShopPageCount = 4;
constexpr size_t kShopCellCount = 10;

/// One kind of goods. The shop window calls the three levels a shop, a tab and a page.
struct ShopEntry
{
    uint16_t itemId = 0;
    uint8_t tab = 0;
    uint8_t page = 0;
    uint8_t cell = 0;
};

struct ShopCell
{
    std::vector<std::unique_ptr<CItem>> items{}; ///< In script order.
    std::map<uint16_t, ItemGrade> grades{};      ///< The first grade rolled for each prototype.
};

using ShopPage = std::vector<ShopCell>;
using ShopTab = std::vector<ShopPage>;

/// One value for each of the grades F, D, C, B and A, in that order.
using DropLine = std::array<uint8_t, 5>;

/// What an NPC sells, and the odds of each grade.
class CNPCShop
{
public:
    /// Ignores goods that the shop has already, and a place beyond the counts above.
    void AddItem(uint16_t itemId, size_t tab, size_t page, size_t cell);
    // A category is a weapon group; any other is ignored.
    void SetDropGrade(size_t category, const DropLine& weights);
    void SetDropBase(size_t category, const DropLine& promotions);

    const ShopEntry* FindShopEntry(uint16_t itemId) const;
    /// Just large enough for the entries. Its items live until the next build.
    const std::vector<ShopTab>& GetShopLayout() const { return m_layout; }

    /// Makes a new item for every entry whose prototype is known.
    void BuildShopItems();
    /// Rolls the equipment among them afresh.
    void RefreshShopItems();
    void ClearShopItems();

    /// A to F, by the weights of the type's category.
    ItemGrade RollItemGrade(ItemType type) const;
    /// The promotions that go with a rolled grade.
    uint8_t GetDropBase(ItemType type, ItemGrade grade) const;

private:
    template <class Function>
    void ForEachCell(Function function);

    std::vector<ShopEntry> m_entries;
    std::vector<ShopTab> m_layout;
    std::array<DropLine, kWeaponGroupCount> m_dropWeights{};
    std::array<DropLine, kWeaponGroupCount> m_dropBases{};
};
