#pragma once

#include "client/gamedata/item/ItemRecord.h"
#include "client/gamedata/tables/ItemInfo.h"

#include <memory>

class CEquipment;

/// One item or stack. CItemFactory makes them; each borrows its prototype from the item table.
class CItem
{
public:
    /// An item of an empty prototype.
    CItem();
    explicit CItem(const ItemInfo& info);
    virtual ~CItem() = default;

    /// A copy of the same class, serial number included.
    virtual std::unique_ptr<CItem> Clone() const;

    /// The item's record.
    virtual Bytes ToRecord() const;
    /// Writes that record and returns its size; 0 if `room` could be too small for an item of this class.
    size_t Serialize(MutableByteView room) const;
    /// Takes on the record that `bytes` begin with and returns its size. A damaged record, or one of another prototype,
    /// gives 0 and changes nothing.
    virtual size_t Deserialize(ByteView bytes);

    // Buying and selling are priced by the unit.
    uint32_t GetBuyPrice() const;
    uint32_t GetSellPrice() const;
    uint32_t GetRepairPrice() const;
    /// The fee of the attribute service.
    uint32_t GetPawnPrice() const;
    uint32_t GetGraftPrice() const { return GetPawnPrice(); }
    /// What the prices above are derived from.
    uint32_t GetPrice() const { return m_price; }
    /// The price that a stall's owner asks; 0 for none.
    uint32_t GetPriceOverride() const { return m_priceOverride; }
    void SetPriceOverride(uint32_t price) { m_priceOverride = price; }

    /// Null unless the item is equipment.
    virtual CEquipment* AsEquipment() { return nullptr; }
    virtual const CEquipment* AsEquipment() const { return nullptr; }

    const ItemInfo& GetInfo() const { return *m_info; }
    uint16_t GetPrototypeID() const { return m_info->id; }
    ItemType GetType() const { return m_info->type; }

    ItemUID GetUID() const { return m_uid; }
    void SetUID(ItemUID uid) { m_uid = uid; }

    ItemPos GetPos() const { return m_pos; }
    /// Where the item goes back to from the cursor.
    ItemPos GetPreviousPos() const { return m_previousPos; }
    /// The cursor becomes only the current position, a stall only the previous one, and any other place both.
    void SetPos(ItemPos pos);
    /// Changes the current position alone, whatever the container.
    void SetCurrentPos(ItemPos pos) { m_pos = pos; }

    uint8_t GetNumOrDurability() const { return m_numOrDurability; }
    void SetNumOrDurability(uint8_t value) { m_numOrDurability = value; }
    uint8_t GetMaxNumOrDurability() const { return m_maxNumOrDurability; }
    void SetMaxNumOrDurability(uint8_t value) { m_maxNumOrDurability = value; }

protected:
    CItem(const CItem&) = default;
    CItem& operator=(const CItem&) = default;

    ItemRecord MakeItemRecord() const;
    /// Nothing if the record is damaged or not of this prototype.
    std::optional<ItemRecord> ReadOwnRecord(ByteView bytes) const;
    void Apply(const ItemRecord& record);
    void SetPrice(uint32_t price) { m_price = price; }

private:
    virtual size_t GetRecordRoom() const { return kPlainItemRecordSize; }
    virtual uint32_t GetPriceMultiplier() const { return 1; }
    uint32_t Multiplied(uint32_t price) const;
    double GetWearPercent() const;
    double GetWornPrice() const;

    const ItemInfo* m_info;
    ItemUID m_uid = 0;
    ItemPos m_pos{};
    ItemPos m_previousPos{};
    uint8_t m_numOrDurability;
    uint8_t m_maxNumOrDurability;
    uint32_t m_priceOverride = 0;
    uint32_t m_price;
};

/// An item of a usable prototype.
class CUseItem final : public CItem
{
public:
    explicit CUseItem(const ItemInfo& info) : CItem(info) {}

    std::unique_ptr<CItem> Clone() const override { return std::make_unique<CUseItem>(*this); }
};

/// The item if its prototype is usable, or else null.
inline const CItem* IsUseItem(const CItem* item)
{
    return item && item->GetInfo().IsUsable() ? item : nullptr;
}

/// The item's description; for a skill book, that of the grade that it teaches.
std::string_view GetItemIconName(const ItemInfo& info);

/// Cuts off the fraction of an amount of gold, and keeps it within what a purse holds.
uint32_t TruncateGold(double amount);
