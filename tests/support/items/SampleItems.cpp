/*
 * Gives tests real items built from the sample install's tables. SampleItems loads the tables once
 * and shares them; ItemFromRecord and RolledPiece look a prototype up there, have the factory
 * create the item, then fill it from a record or roll it.
 */
#include "tests/support/items/SampleItems.h"

#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/item/ItemRecord.h"
#include "common/base/File.h"
#include "tests/support/Environment.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
struct SampleTable
{
    SampleTable()
        : read(items.Load(JoinPath(SampleInstall(), "Language\\ENG\\ItemScript.gsf")) &&
               items.LoadCompensation(JoinPath(SampleInstall(), "SpeacialCompensation.gsf")))
    {
    }

    // Must stay declared before `read`, whose initialiser loads into it: members are built in
    // declaration order.
    CItemMgr items;
    bool read;
};
} // namespace

const CItemMgr& SampleItems()
{
    static const SampleTable table;
    // The result is kept with the table, so after a failed load each later call reports the
    // failure again.
    EXPECT_TRUE(table.read) << "the sample install's item table or exchange lists were not read";
    return table.items;
}

std::unique_ptr<CItem> ItemFromRecord(ByteView record)
{
    // The head is read first because the prototype decides which item to create; that item then
    // reads the whole record, and a result of 0 gives null.
    const std::optional<ItemRecord> head = ReadItemRecord(record);
    const ItemInfo* info = head ? SampleItems().GetItemInfo(head->prototypeId) : nullptr;
    if (!info)
        return nullptr;
    std::unique_ptr<CItem> item = CItemFactory::CreateItem(*info);
    return item->Deserialize(record) != 0 ? std::move(item) : nullptr;
}

standin::CarriedItem RolledPiece(uint16_t prototype)
{
    const ItemInfo* info = SampleItems().GetItemInfo(prototype);
    EXPECT_NE(info, nullptr) << "no item " << prototype;
    if (!info)
        return {};
    std::unique_ptr<CItem> item = CItemFactory::CreateItem(*info);
    EXPECT_NE(item->AsEquipment(), nullptr) << prototype << " is no equipment";
    if (!item->AsEquipment())
        return {};
    item->AsEquipment()->ApplyGrade(ItemGrade::A, kAttributeCount);
    return standin::CarriedItemOf(item->ToRecord());
}
} // namespace test
