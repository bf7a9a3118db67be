/*
 * Chooses an item's class from its prototype and creates it bare, by prototype id or from a
 * record. All three ways go through CreateItem, and they differ in the serial number: 0, the next
 * one, or the one in the record.
 */
#include "client/gamedata/item/ItemFactory.h"

#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/tables/ItemMgr.h"

std::unique_ptr<CItem> CItemFactory::CreateItem(const ItemInfo& info)
{
    // Equipment is tested first, so a prototype that is also usable still becomes CEquipment.
    if (info.IsEquipment())
        return std::make_unique<CEquipment>(info);
    if (info.IsUsable())
        return std::make_unique<CUseItem>(info);
    return std::make_unique<CItem>(info);
}

std::unique_ptr<CItem> CItemFactory::CreateItemById(uint16_t prototypeId)
{
    const ItemInfo* info = CItemMgr::GetInstance().GetItemInfo(prototypeId);
    if (!info)
        return nullptr;

    std::unique_ptr<CItem> item = CreateItem(*info);
    item->SetUID(NewSerial());
    return item;
}

std::unique_ptr<CItem> CItemFactory::CreateItemFromData(ByteView records, size_t* size)
{
    const std::optional<ItemRecord> record = ReadItemRecord(records);
    const ItemInfo* info = record ? CItemMgr::GetInstance().GetItemInfo(record->prototypeId) : nullptr;
    if (!info)
        return nullptr;

    std::unique_ptr<CItem> item = CreateItem(*info);
    // The first reading only served to find the prototype. The new item now reads the bytes again
    // by the rules of its own class, and is discarded if it refuses them.
    if (item->Deserialize(records) == 0)
        return nullptr;
    if (size)
        *size = record->size;
    return item;
}
