#pragma once

#include "client/gamedata/item/Item.h"
#include "common/base/SingleInstance.h"

/// Makes items of the class that their prototype asks for.
class CItemFactory : public CSingleInstance<CItemFactory>
{
public:
    /// With the serial number 0.
    static std::unique_ptr<CItem> CreateItem(const ItemInfo& info);
    /// With the next serial number; null for an unknown prototype.
    std::unique_ptr<CItem> CreateItemById(uint16_t prototypeId);
    /// From the record that `records` begin with; null if it is damaged or its prototype unknown. On success `size`
    /// receives the size of that record.
    static std::unique_ptr<CItem> CreateItemFromData(ByteView records, size_t* size = nullptr);
    /// The serial number that the next item made by prototype gets.
    ItemUID NewSerial() { return m_nextSerial++; }

private:
    ItemUID m_nextSerial = 0;
};
