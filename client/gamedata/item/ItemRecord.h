#pragma once

// The form in which items travel in packets.

#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/tables/Attribute.h"

#include <optional>
#include <vector>

/// An item's serial number.
using ItemUID = uint64_t;

constexpr size_t kPlainItemRecordSize = 14;
constexpr size_t kMaxItemRecordSize = 58;

constexpr size_t kMaxSockets = 8;
constexpr uint8_t kMaxGemNumber = 70;
/// A socket's gem byte g stands for the gem of item prototype 1900 + g; the castle's jewels are gems too.
constexpr uint16_t kFirstGemPrototype = 1900;
constexpr size_t kMaxAttributeEntries = 15;

/// How a piece of equipment came by its attributes.
enum class GradeKind : uint8_t
{
    Plain = 0,
    Rolled = 1,   ///< By a shop, or grafted.
    Rare = 2,     ///< Named with the word of `kRarePrefixText` before it.
    Enhanced = 3, ///< The grade value is a bonus towards the item's requirement.
    SetPiece = 4, ///< The grade value is the set level.
};

/// The word before the name of a piece of the `GradeKind::Rare` kind ("Rare").
constexpr int kRarePrefixText = 238;

/// An amount added to one of the first sixteen attributes. A record carries twelve bits of it.
struct AttributeBonus
{
    Attribute attribute = Attribute::None;
    uint16_t amount = 0;

    bool operator==(const AttributeBonus&) const = default;
};

/// What every record begins with.
struct ItemRecord
{
    ItemUID uid = 0;
    uint16_t prototypeId = 0;
    ItemPos pos{};
    uint8_t size = kPlainItemRecordSize; ///< Of the whole record. Writers work it out.
    uint8_t numOrDurability = 0;
};

/// What follows for equipment. It tells how the item differs from its prototype.
struct EquipmentRecord
{
    uint8_t materialMark = 0;
    uint8_t upgradeLevel = 0;
    int8_t extraSockets = 0;
    GradeKind gradeKind = GradeKind::Plain;
    uint8_t extraDurability = 0; ///< Modulo 256.
    uint8_t gradeValue = 0;
    std::vector<uint8_t> gems{};
    std::vector<AttributeBonus> gains{};
};

/// Nothing if the record's size is too small for a record or larger than `bytes`.
std::optional<ItemRecord> ReadItemRecord(ByteView bytes);
/// `record` is one whole record. Nothing if it cannot hold its entries, or has too many gems or an unknown one.
std::optional<EquipmentRecord> ReadEquipmentRecord(ByteView record);

Bytes WriteItemRecord(const ItemRecord& item);
Bytes WriteItemRecord(const ItemRecord& item, const EquipmentRecord& equipment);
