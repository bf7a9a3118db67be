#pragma once

// The item table of the game folder, read as the client reads it, so that the stand-in makes, prices, mends,
// exchanges and combines items by the client's own item rules: what the shop window shows is what the game server
// charges.

#include "client/gamedata/item/Item.h"
#include "client/gamedata/tables/ItemMgr.h"

#include <memory>
#include <string_view>

namespace standin
{
/// Read once and then only looked up, so that any thread may use it.
class CItemTable
{
public:
    /// Empty without a folder, or when the folder holds no item table.
    explicit CItemTable(std::string_view gameFolder);

    bool IsEmpty() const { return m_items.GetItems().empty(); }
    const ItemInfo* Find(uint16_t prototype) const { return m_items.GetItemInfo(prototype); }

    /// A new item as a shop or a reward makes it, at that place: a stack of that count, or a piece of equipment as
    /// its prototype has it. Null for an unknown prototype.
    std::unique_ptr<CItem> Make(uint16_t prototype, uint16_t position, uint8_t count) const;
    /// The item that the record describes; null when the record is damaged or its prototype unknown.
    std::unique_ptr<CItem> Read(ByteView record) const;
    /// The prototypes with the lists of the equipment exchange and the combinations, for the client's item rules that
    /// look items up.
    const CItemMgr& Prototypes() const { return m_items; }

private:
    CItemMgr m_items;
};
} // namespace standin
