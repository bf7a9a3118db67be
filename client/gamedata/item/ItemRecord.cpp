/*
 * Converts item records between packet bytes and structs. A record is a 14-byte head, and
 * equipment adds six fixed bytes, one byte per gem and two per attribute gain. The BitField
 * constants describe the packed words once for both directions, so reader and writer agree as long
 * as both walk the fields in the same order. ReadItemRecord checks the size first;
 * ReadEquipmentRecord then expects exactly that many bytes.
 */
#include "client/gamedata/item/ItemRecord.h"

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"

#include <algorithm>

namespace
{
// The size byte follows eight bytes of uid, two of prototype and two of position.
constexpr size_t kSizeOffset = 12;

/// Some bits of a packed word.
struct BitField
{
    unsigned first;
    unsigned count;

    constexpr unsigned Get(unsigned word) const { return word >> first & ((1u << count) - 1); }
    // Cuts the value to the field's width, so it cannot spill into its neighbours. A negative
    // number keeps its two's complement bits: -1 in five bits becomes 31.
    constexpr unsigned Put(size_t value) const { return (static_cast<unsigned>(value) & ((1u << count) - 1)) << first; }
    constexpr int GetSigned(unsigned word) const
    {
        // Flipping the sign bit and subtracting it extends the sign. With five bits the sign bit
        // is 16: a raw 31 gives 15 - 16 = -1, and a raw 3 gives 19 - 16 = 3.
        const int signBit = 1 << (count - 1);
        return (static_cast<int>(Get(word)) ^ signBit) - signBit;
    }
};

constexpr BitField kMaterialMark{0, 2}, kUpgradeLevel{11, 5};
constexpr BitField kExtraSockets{0, 5}, kGradeKind{5, 3};
constexpr BitField kGemCount{0, 4}, kGainCount{4, 4};
constexpr BitField kGradeValue{0, 4};
constexpr BitField kGainAttribute{0, 4}, kGainAmount{4, 12};

CByteWriter WriteHead(const ItemRecord& item)
{
    CByteWriter out;
    out.U64(item.uid).U16(item.prototypeId).U16(item.pos.word).U8(kPlainItemRecordSize).U8(item.numOrDurability);
    return out;
}
} // namespace

std::optional<ItemRecord> ReadItemRecord(ByteView bytes)
{
    CByteReader in(bytes);
    const ItemRecord item{
        .uid = in.U64(), .prototypeId = in.U16(), .pos = {in.U16()}, .size = in.U8(), .numOrDurability = in.U8()};
    return in.Require(item.size >= kPlainItemRecordSize && item.size <= bytes.size()) ? std::optional(item)
                                                                                      : std::nullopt;
}

std::optional<EquipmentRecord> ReadEquipmentRecord(ByteView record)
{
    CByteReader in(record);
    in.Skip(kPlainItemRecordSize);
    const unsigned upgrade = in.U16();
    const unsigned sockets = in.U8();
    const unsigned counts = in.U8();
    // Braced initializers run from left to right, so the order of the members is the order in
    // which the bytes are consumed. Moving a member would shift every later read.
    EquipmentRecord equipment{
        .materialMark = static_cast<uint8_t>(kMaterialMark.Get(upgrade)),
        .upgradeLevel = static_cast<uint8_t>(kUpgradeLevel.Get(upgrade)),
        .extraSockets = static_cast<int8_t>(kExtraSockets.GetSigned(sockets)),
        .gradeKind = static_cast<GradeKind>(kGradeKind.Get(sockets)),
        .extraDurability = in.U8(),
        .gradeValue = static_cast<uint8_t>(kGradeValue.Get(in.U8())),
        .gems = in.Vector<uint8_t>(kGemCount.Get(counts)),
    };
    for (const uint16_t entry : in.Vector<uint16_t>(kGainCount.Get(counts)))
    {
        equipment.gains.push_back(
            {static_cast<Attribute>(kGainAttribute.Get(entry)), static_cast<uint16_t>(kGainAmount.Get(entry))});
    }

    // The four-bit count can say up to 15 gems, so the socket limit needs its own check. The gain
    // count needs none, as 15 is its limit too.
    in.Require(equipment.gems.size() <= kMaxSockets);
    in.Require(std::ranges::all_of(equipment.gems, [](uint8_t gem) { return gem >= 1 && gem <= kMaxGemNumber; }));
    return in.Ok() ? std::optional(std::move(equipment)) : std::nullopt;
}

Bytes WriteItemRecord(const ItemRecord& item)
{
    return WriteHead(item).Take();
}

Bytes WriteItemRecord(const ItemRecord& item, const EquipmentRecord& equipment)
{
    CByteWriter out = WriteHead(item);
    out.U16(kMaterialMark.Put(equipment.materialMark) | kUpgradeLevel.Put(equipment.upgradeLevel));
    out.U8(kExtraSockets.Put(equipment.extraSockets) | kGradeKind.Put(static_cast<size_t>(equipment.gradeKind)));
    out.U8(kGemCount.Put(equipment.gems.size()) | kGainCount.Put(equipment.gains.size()));
    out.U8(equipment.extraDurability).U8(kGradeValue.Put(equipment.gradeValue)).Bytes(equipment.gems);
    for (const AttributeBonus& gain : equipment.gains)
        out.U16(kGainAttribute.Put(static_cast<size_t>(gain.attribute)) | kGainAmount.Put(gain.amount));
    // The head was written with the plain size, as the full one is known only now. Eight gems and
    // 15 gains give 20 + 8 + 30 = 58, the largest record.
    out.Patch(kSizeOffset, static_cast<uint8_t>(out.Size()));
    return out.Take();
}
