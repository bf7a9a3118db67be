/*
 * Loads the item prototypes, exchange lists and combinations of a game folder, and builds items
 * from them in two ways: from a prototype id, or from a serialized record. Both look the prototype
 * up first and give the caller ownership of the new item, or null.
 */
#include "tools/standin/ItemTable.h"

#include "client/gamedata/item/ItemFactory.h"
#include "common/base/File.h"

namespace standin
{
namespace
{
/// Every language of a game folder has the same item table; its names are all that differ.
constexpr std::string_view kItemTablePath = "Language\\ENG\\ItemScript.gsf";
constexpr std::string_view kExchangeListsPath = "SpeacialCompensation.gsf";
constexpr std::string_view kCombinationsPath = "Chemical.gsf";
} // namespace

CItemTable::CItemTable(std::string_view gameFolder)
{
    if (gameFolder.empty())
        return;
    m_items.Load(JoinPath(gameFolder, kItemTablePath));
    m_items.LoadCompensation(JoinPath(gameFolder, kExchangeListsPath));
    m_items.LoadChemical(JoinPath(gameFolder, kCombinationsPath));
}

std::unique_ptr<CItem> CItemTable::Make(uint16_t prototype, uint16_t position, uint8_t count) const
{
    const ItemInfo* info = Find(prototype);
    if (!info)
        return nullptr;
    std::unique_ptr<CItem> item = CItemFactory::CreateItem(*info);
    item->SetCurrentPos(ItemPos{position});
    // The count is used for stackable items only; other items ignore it and keep what the factory
    // gave them.
    if (info->IsStackable())
        item->SetNumOrDurability(count);
    return item;
}

std::unique_ptr<CItem> CItemTable::Read(ByteView record) const
{
    const std::optional<ItemRecord> head = ReadItemRecord(record);
    const ItemInfo* info = head ? Find(head->prototypeId) : nullptr;
    if (!info)
        return nullptr;
    // The record's prototype id picks what is created, and only then does the item read the whole
    // record itself; a result of 0 from that discards it.
    std::unique_ptr<CItem> item = CItemFactory::CreateItem(*info);
    return item->Deserialize(record) != 0 ? std::move(item) : nullptr;
}
} // namespace standin
