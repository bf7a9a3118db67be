#pragma once

#include "client/gamedata/tables/ItemInfo.h"
#include "client/gamedata/tables/RecordTable.h"
#include "common/base/SingleInstance.h"

#include <vector>

enum class ChemicalResult : uint8_t
{
    Combined = 0,
    NoRule = 2,
    TooFew = 3,
    UnevenCount = 4,
};

/// The item prototypes, set bonuses, combinations and compensation lists.
///
/// A load replaces its table and leaves it empty on failure. Records, and so the items made from them, are valid until
/// then. Lookups answer null for an unknown key.
class CItemMgr : public CSingleInstance<CItemMgr>
{
public:
    bool Load(std::string_view path);
    bool LoadEx(std::string_view path = "./Script/Game/ItemScriptEx.txt");
    bool LoadChemical(std::string_view path = "./Script/Game/Chemical.txt");
    bool LoadCompensation(std::string_view path = "./Script/Game/SpeacialCompensation.txt");
    void Clear();

    // The same from a file's unpacked contents.
    void SetItems(Bytes contents);
    void SetExtensions(Bytes contents) { m_extensions.Assign(std::move(contents)); }
    void SetChemicals(Bytes contents) { m_chemicals.Assign(std::move(contents)); }
    void SetCompensation(ByteView contents);

    std::span<const ItemInfo> GetItems() const { return m_items.Records(); }
    const ItemInfo* GetItemInfo(uint16_t id) const { return m_items.Find(id); }
    /// The name of the item's model part; empty for an unknown item.
    std::string_view GetItemName(uint16_t id) const;
    /// The first item with this model part name.
    const ItemInfo* GetItemInfoByName(std::string_view partName) const;
    const ItemInfoEx* GetItemInfoEx(uint32_t setId) const;

    /// `combination` comes with the two items and the counts held. On success it leaves with the counts that remain,
    /// the result and the rule's requirements; otherwise it is unchanged.
    ChemicalResult FindChemical(ChemicalInfo& combination) const;

    /// The candidate of a compensation list with the highest requirement that does not exceed `limit`; 0 if none.
    uint16_t GetBestItemOfCategory(uint8_t list, int16_t limit) const;

    static uint8_t GetRuneSocketCount(ItemType type);

private:
    void CompleteFlags();

    CRecordTable<ItemInfo> m_items;
    CRecordTable<ItemInfoEx> m_extensions;
    CRecordTable<ChemicalInfo> m_chemicals;
    std::array<std::vector<uint16_t>, kCompensationListCount> m_compensation;
};
