/*
 * Holds what all items share and turns it into records and gold amounts. A record is read and
 * checked in full before Apply touches the item, and it is written through the virtual ToRecord,
 * so that derived classes supply their own form. Prices start from the base price, reduced by wear
 * where the prototype asks for it, and then pass through TruncateGold and the class's multiplier.
 * A price override skips all of that for buying and selling. The item keeps only a pointer to its
 * prototype, which must therefore outlive it.
 */
#include "client/gamedata/item/Item.h"

#include "client/gamedata/tables/SkillMgr.h"

#include <algorithm>

namespace
{
// Default-made items keep a pointer to this object, so it has to live as long as the program.
constexpr ItemInfo kNoPrototype{};

// Single-precision constants in double-precision products, as on the server.
constexpr double kPercent = 0.01f;
constexpr double kPercentPerWear = 0.25f;
constexpr double kSellShare = 0.33333334f;
constexpr double kRepairShare = 0.005f;
constexpr double kServiceShare = 0.3f;
} // namespace

CItem::CItem() : CItem(kNoPrototype) {}

CItem::CItem(const ItemInfo& info)
    : m_info(&info), m_numOrDurability(info.numOrDurability), m_maxNumOrDurability(info.maxNumOrDurability),
      m_price(info.price)
{
}

std::unique_ptr<CItem> CItem::Clone() const
{
    // The copy constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<CItem>(new CItem(*this));
}

Bytes CItem::ToRecord() const
{
    return WriteItemRecord(MakeItemRecord());
}

size_t CItem::Serialize(MutableByteView room) const
{
    // The check uses the room for the class, not the size of this record, so a short record can be
    // refused as well.
    if (room.size() < GetRecordRoom())
        return 0;

    const Bytes record = ToRecord();
    std::copy(record.begin(), record.end(), room.begin());
    return record.size();
}

size_t CItem::Deserialize(ByteView bytes)
{
    const std::optional<ItemRecord> record = ReadOwnRecord(bytes);
    if (!record)
        return 0;

    Apply(*record);
    return record->size;
}

ItemRecord CItem::MakeItemRecord() const
{
    return {.uid = m_uid, .prototypeId = m_info->id, .pos = m_pos, .numOrDurability = m_numOrDurability};
}

std::optional<ItemRecord> CItem::ReadOwnRecord(ByteView bytes) const
{
    const std::optional<ItemRecord> record = ReadItemRecord(bytes);
    return record && record->prototypeId == m_info->id ? record : std::nullopt;
}

void CItem::Apply(const ItemRecord& record)
{
    m_uid = record.uid;
    // Both positions are set directly, bypassing the cursor and stall rules of SetPos.
    m_pos = m_previousPos = record.pos;
    m_numOrDurability = record.numOrDurability;
}

void CItem::SetPos(ItemPos pos)
{
    if (pos.Kind() != ContainerKind::Stall)
        m_pos = pos;
    if (pos.Kind() != ContainerKind::Cursor)
        m_previousPos = pos;
}

double CItem::GetWearPercent() const
{
    // Each lost point counts a quarter of a percent: 60 left of 100 is 10 percent of wear.
    return (m_maxNumOrDurability - m_numOrDurability) * kPercentPerWear;
}

double CItem::GetWornPrice() const
{
    return (100 - GetWearPercent()) * m_price * kPercent;
}

uint32_t CItem::GetBuyPrice() const
{
    if (m_priceOverride != 0)
        return m_priceOverride;
    // The added 1 offsets the truncation: an unworn item of price 100 comes to just under 100,
    // because 0.01f is slightly below 0.01, and would otherwise cost 99.
    return Multiplied(m_info->HasComputedPrice() ? TruncateGold(GetWornPrice() + 1) : m_price);
}

uint32_t CItem::GetSellPrice() const
{
    if (m_priceOverride != 0)
        return m_priceOverride;
    if (GetType() == ItemType::GemSell)
        return Multiplied(m_price);

    const double worth = m_info->HasComputedPrice() ? GetWornPrice() : m_price;
    // The minimum of 1 applies before the multiplier: a price of 2 gives 0.67, which is cut to 0
    // and raised to 1.
    return Multiplied(std::max<uint32_t>(TruncateGold(worth * kSellShare), 1));
}

uint32_t CItem::GetRepairPrice() const
{
    return Multiplied(TruncateGold(GetWearPercent() * m_price * kRepairShare + 1));
}

uint32_t CItem::GetPawnPrice() const
{
    return Multiplied(TruncateGold(m_price * kServiceShare + 1));
}

uint32_t CItem::Multiplied(uint32_t price) const
{
    return TruncateGold(static_cast<double>(price) * GetPriceMultiplier());
}

std::string_view GetItemIconName(const ItemInfo& info)
{
    if (info.type == ItemType::SkillBook)
    {
        if (const SkillProtoType* skill = CSkillMgr::GetInstance().GetSkillInfo(info.skillId))
            return skill->Grade(info.skillGrade).description;
    }
    return info.description;
}

uint32_t TruncateGold(double amount)
{
    // The cap comes before the cast, since converting a double beyond the range of uint32_t is
    // undefined. Negative amounts and NaN fail the comparison and give 0.
    return amount > 0 ? static_cast<uint32_t>(std::min<double>(amount, UINT32_MAX)) : 0;
}
