#pragma once

#include "client/gamedata/slot/SlotItem.h"
#include "client/net/protocol/CastlePackets.h"

#include <span>
#include <string>

constexpr uint8_t kCastleCount = 5;

/// One castle as the server last described it. A tax entry or jewel slot that does not exist reads as empty and ignores
/// changes.
class CCastle
{
public:
    CCastle();
    explicit CCastle(const CharCastleInfoReply& notice);

    /// For a new owner, or none for 0. Keeps the identifier, the name, the position and the emblem.
    void Reset(uint8_t owner);

    uint8_t GetIndex() const { return m_index; }
    /// Chooses the name too.
    void SetIndex(uint8_t index);
    const std::string& GetName() const { return m_name; }
    /// What stands before the name of a castle of this grade.
    static std::string_view GetTitleText(uint32_t gradeIndex);
    /// The title of the castle's own grade, by its grade counter and its upgrade level.
    std::string_view GetGradeNameText() const;

    /// 0 for none.
    CreatureId GetEmblem() const { return m_emblemId; }
    void SetEmblem(CreatureId emblemId);
    /// The upgrade step of the emblem, as it was last seen.
    uint8_t GetLevel() const;
    /// For a castle that changed hands: back to level 0 until the emblem says otherwise.
    void ClearLevel() { m_level = 0; }

    void SetTaxEntries(const std::array<CastleTaxRecord, kCastleTaxCount>& taxes) { m_taxes = taxes; }
    /// Per cent.
    uint8_t GetTaxEntryRate(size_t entry) const { return GetTax(entry).ratePercent; }
    void SetTaxEntryRate(size_t entry, uint8_t percent);
    /// The gold collected.
    uint32_t GetTaxEntryValue(size_t entry) const { return GetTax(entry).collected; }
    void SetTaxEntryValue(size_t entry, uint32_t collected);
    /// Whether the rate may be changed.
    bool IsTaxEntryFlagSet(size_t entry) const { return GetTax(entry).changeable; }
    void SetAllTaxEntryFlags();

    /// A slot without a count is emptied.
    void SetJewels(uint16_t prototypeId, std::span<const uint8_t> counts);
    // These two leave a slot of another jewel alone.
    void AddJewel(uint16_t prototypeId, size_t slot, uint8_t count);
    void RemoveJewel(uint16_t prototypeId, size_t slot, uint8_t count);
    CSlotItem* GetJewel(size_t slot) const { return slot < m_jewels.size() ? m_jewels[slot].get() : nullptr; }
    /// 0 without jewels.
    uint16_t GetFirstJewelPrototype() const;

    uint32_t id = 0;
    uint8_t nation = 0; ///< The owner; 0 for none.
    uint8_t secondByte = 0;
    uint8_t state = 0;
    uint16_t gradeValue = 0;
    uint32_t gold = 0;
    CVector3 position{}; ///< Metres.
    HoldingRights rights{};
    uint8_t warValue = 0;

private:
    CastleTaxRecord GetTax(size_t entry) const { return entry < m_taxes.size() ? m_taxes[entry] : CastleTaxRecord{}; }

    uint8_t m_index = 0;
    std::string m_name;
    CreatureId m_emblemId = 0;
    mutable uint8_t m_level = 0;
    std::array<CastleTaxRecord, kCastleTaxCount> m_taxes{};
    std::array<SlotPtr, kCastleJewelSlotCount> m_jewels;
};
