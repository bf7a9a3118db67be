// The smith's upgrade. The upgrade window holds a piece of equipment in its first slot and a stack of ore in its
// second, as the item moves left them in what the character carries. An upgrade costs what the window shows, the
// item's service fee by the item table, takes one ore and raises the item's upgrade level by one; the answer gives the
// purse, the ore left and the upgraded item's record.

#include "client/gamedata/item/Equipment.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <memory>

namespace standin
{
namespace
{
/// The two slots of the upgrade window.
constexpr uint16_t kEquipmentSlot = 0x0007;
constexpr uint16_t kOreSlot = 0x0017;

// The answer's error codes, by what the client says to each.
constexpr uint16_t kNotUpgradable = 3;
constexpr uint16_t kUnsuitableOre = 4;
constexpr uint16_t kTooPoor = 5;
constexpr uint16_t kFullyUpgraded = 6;
constexpr uint16_t kSlotsEmpty = 7;

/// From this level on only the two rare stones work, and they do something else: the ores stop there.
constexpr uint8_t kOreLevelLimit = 10;

/// The ores that raise the upgrade level.
bool RaisesTheLevel(uint16_t ore)
{
    return (ore >= 2001 && ore <= 2006) || (ore >= 2011 && ore <= 2014);
}

/// What an equipment record adds when the item has nothing added: the upgrade word, the socket and count bytes, the
/// extra durability and the grade, all 0, as the character login gives the equipment.
constexpr size_t kPlainEquipmentDetails = 6;

/// The piece of equipment in the first slot as the client has it: made from its record, whose attributes set its
/// grades and its price.
std::unique_ptr<CItem> EquipmentInSlot(const CItemTable& items, CarriedItem carried)
{
    if (carried.details.empty())
        carried.details.assign(kPlainEquipmentDetails, 0);
    return items.Read(ItemRecordOf(0, kEquipmentSlot, carried));
}

void Refuse(CConnection& client, uint16_t error)
{
    const WorldState& world = client.Server().State<WorldState>();
    CByteWriter out;
    out.U32(world.characterId).U32(client.Server().State<CCarried>().Gold()).U8(0).U8(0).U8(0);
    client.Send({.command = Command::CharUpgradeItem, .body = out.Take(), .error = error});
}

void AnswerUpgrade(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    if (!in.Ok())
        return;
    CCarried& carried = client.Server().State<CCarried>();
    const CarriedItem* slotted = carried.At(kEquipmentSlot);
    const CarriedItem* ore = carried.At(kOreSlot);
    if (!slotted || !ore)
        return Refuse(client, kSlotsEmpty);
    const std::unique_ptr<CItem> item = EquipmentInSlot(client.Server().ItemTable(), *slotted);
    CEquipment* equipment = item ? item->AsEquipment() : nullptr;
    if (!equipment)
        return Refuse(client, kNotUpgradable);
    if (!RaisesTheLevel(ore->prototype))
        return Refuse(client, kUnsuitableOre);
    if (equipment->GetUpgradeLevel() >= kOreLevelLimit)
        return Refuse(client, kFullyUpgraded);
    if (!carried.Pay(item->GetPawnPrice()))
        return Refuse(client, kTooPoor);

    equipment->SetUpgradeLevel(static_cast<uint8_t>(equipment->GetUpgradeLevel() + 1));
    item->SetUID(carried.NewSerial());
    const Bytes record = item->ToRecord();
    carried.Put(kEquipmentSlot, CarriedItemOf(record));
    carried.Take(kOreSlot, 1);
    const CarriedItem* oreLeft = carried.At(kOreSlot);

    CByteWriter out;
    out.U32(client.Server().State<WorldState>().characterId)
        .U32(carried.Gold())
        .U8(oreLeft ? oreLeft->count : 0)
        .U8(0)
        .U8(static_cast<uint8_t>(record.size()))
        .Bytes(record);
    client.Send({.command = Command::CharUpgradeItem, .body = out.Take()});
}
} // namespace

void AddUpgrade(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharUpgradeItem, AnswerUpgrade);
}
} // namespace standin
