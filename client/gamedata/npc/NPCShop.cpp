/*
 * Keeps an NPC's goods and rolls their grades. AddItem records each entry and makes room for its
 * cell in the layout; BuildShopItems later fills those cells with items, and RefreshShopItems
 * gives the equipment among them new attributes. Both draw grades from the drop weights of the
 * item's weapon group, so the weights should be set before either runs.
 */
#include "client/gamedata/npc/NPCShop.h"

#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemFactory.h"
#include "common/base/Random.h"

#include <algorithm>
#include <numeric>

namespace
{
/// The grades of a DropLine.
constexpr std::array kDropGrades = {ItemGrade::F, ItemGrade::D, ItemGrade::C, ItemGrade::B, ItemGrade::A};

// Grows the list just far enough to hold the index and never shrinks it. Asking an empty list for
// index 5 makes six elements, the first five empty.
template <class T>
T& GrowTo(std::vector<T>& list, size_t index)
{
    if (index >= list.size())
        list.resize(index + 1);
    return list[index];
}
} // namespace

template <class Function>
void CNPCShop::ForEachCell(Function function)
{
    for (ShopTab& tab : m_layout)
    {
        for (ShopPage& page : tab)
            std::ranges::for_each(page, function);
    }
}

void CNPCShop::AddItem(uint16_t itemId, size_t tab, size_t page, size_t cell)
{
    // An item is sold in one place per shop: a repeated identifier is ignored, even for another
    // cell.
    if (tab >= kShopTabCount || page >= kShopPageCount || cell >= kShopCellCount || FindShopEntry(itemId))
        return;

    m_entries.push_back({itemId, static_cast<uint8_t>(tab), static_cast<uint8_t>(page), static_cast<uint8_t>(cell)});
    // Creates the cell now, because BuildShopItems indexes the layout by tab, page and cell
    // without checking.
    GrowTo(GrowTo(GrowTo(m_layout, tab), page), cell);
}

void CNPCShop::SetDropGrade(size_t category, const DropLine& weights)
{
    if (category < m_dropWeights.size())
        m_dropWeights[category] = weights;
}

void CNPCShop::SetDropBase(size_t category, const DropLine& promotions)
{
    if (category < m_dropBases.size())
        m_dropBases[category] = promotions;
}

const ShopEntry* CNPCShop::FindShopEntry(uint16_t itemId) const
{
    const auto found = std::ranges::find(m_entries, itemId, &ShopEntry::itemId);
    return found != m_entries.end() ? &*found : nullptr;
}

void CNPCShop::BuildShopItems()
{
    // Without this a second build would put the goods in their cells twice.
    ClearShopItems();
    for (const ShopEntry& entry : m_entries)
    {
        std::unique_ptr<CItem> item = CItemFactory::GetInstance().CreateItemById(entry.itemId);
        // An item that the factory cannot make leaves its cell without it; the entry itself stays
        // in the list.
        if (!item)
            continue;
        if (CEquipment* equipment = item->AsEquipment())
            equipment->SetGradeKind(GradeKind::Rolled);

        ShopCell& cell = m_layout[entry.tab][entry.page][entry.cell];
        cell.grades.emplace(entry.itemId, RollItemGrade(item->GetType()));
        cell.items.push_back(std::move(item));
    }
}

void CNPCShop::RefreshShopItems()
{
    ForEachCell([this](ShopCell& cell) {
        for (const std::unique_ptr<CItem>& item : cell.items)
        {
            CEquipment* equipment = item->AsEquipment();
            if (!equipment)
                continue;

            // A roll adds to what the item has, so without this the goods would grow with every refresh.
            equipment->InitAttributesFromProto();
            const ItemGrade grade = RollItemGrade(item->GetType());
            // The same grade serves twice: it sets the roll and picks the base that goes with it.
            equipment->ApplyGrade(grade, GetDropBase(item->GetType(), grade));
            // Refilled after the roll, so that it meets the maximum of the finished item.
            equipment->SetNumOrDurability(equipment->GetMaxNumOrDurability());
            equipment->SetGradeKind(GradeKind::Rolled);
        }
    });
}

void CNPCShop::ClearShopItems()
{
    // Empties the cells but keeps the layout and the entries, so the shop can be built again.
    ForEachCell([](ShopCell& cell) { cell.items.clear(); });
}

ItemGrade CNPCShop::RollItemGrade(ItemType type) const
{
    const DropLine& weights = m_dropWeights[CItemTypeTable::GetWeaponGroup(type)];
    // Weights are relative and need not add up to 100. With 50, 30, 15, 5 and 0, a draw of 60
    // leaves 10 after F and -20 after D, so the grade is D. If all are 0, no grade is reached and
    // the result is F.
    int draw = RandomBelow(std::accumulate(weights.begin(), weights.end(), 0));
    for (size_t i = 0; i < weights.size(); ++i)
    {
        draw -= weights[i];
        if (draw < 0)
            return kDropGrades[i];
    }
    return ItemGrade::F;
}

uint8_t CNPCShop::GetDropBase(ItemType type, ItemGrade grade) const
{
    // A grade that is not in the table gives an index equal to its size, and so a base of 0.
    const size_t index = std::ranges::find(kDropGrades, grade) - kDropGrades.begin();
    return index < kDropGrades.size() ? m_dropBases[CItemTypeTable::GetWeaponGroup(type)][index] : 0;
}
