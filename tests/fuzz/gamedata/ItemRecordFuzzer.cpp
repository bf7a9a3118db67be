// The input is the start of a prototype, then a record that is read as an item of it.

#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CByteReader in({data, size});
    // The first byte of the input picks between all features and the standard ones, so both record
    // layouts can be reached. It is set on every run because the profile outlives it.
    GetServerProfile().featureMask = in.Bool8() ? ~0u : kStandardFeatures;
    CByteWriter prototype;
    // The input fills the fields before the name and, below, the attribute values; everything
    // between and after them is padding.
    prototype.Bytes(in.Bytes(offsetof(ItemInfo, name))).PadTo(offsetof(ItemInfo, attributes));
    prototype.Bytes(in.Bytes(sizeof(AttributeValues))).PadTo(sizeof(ItemInfo));
    CItemMgr::GetInstance().SetItems(prototype.Take());

    const std::unique_ptr<CItem> item = CItemFactory::CreateItemFromData(in.Rest());
    if (!item)
        return 0;

    item->GetBuyPrice();
    item->GetSellPrice();
    item->GetRepairPrice();
    std::array<uint8_t, kMaxItemRecordSize> room;
    // An item that was accepted must serialize into the largest record size and be readable again.
    if (!CItemFactory::CreateItemFromData(std::span(room).first(item->Serialize(room))))
        std::abort();

    if (CEquipment* equipment = item->AsEquipment())
    {
        equipment->GetCompensationItem(1, 1, {});
        // The item serves as its own partner in the upgrade, which saves building a second one.
        equipment->CheckUpgrade(*equipment, false, Attribute::HitRate, 0.1f, UINT32_MAX);
        equipment->ApplyGrade(ItemGrade::A, 2);
    }
    return 0;
}
