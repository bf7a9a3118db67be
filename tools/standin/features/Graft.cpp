// The smith's graft. The graft window holds the piece of equipment to improve in its first slot and a second piece of
// the same item in its second, as the item moves left them in what the character carries. The graft moves the chosen
// attribute of the first halfway to the second's, by the client's own rule, for the fee that the window showed; the
// second piece is used up and the result waits in the window's result slot until the player takes it out. A
// protection charm that the request names is used up with it. The stand-in's graft always takes.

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
/// The graft window's three slots.
constexpr uint16_t kTargetSlot = 0x00E7;
constexpr uint16_t kMaterialSlot = 0x00F7;
constexpr uint16_t kResultSlot = 0x0107;

constexpr uint16_t kProtectionCharm = 9207;

// The answer's error codes. The client acts on 0, and on 5 (the graft did not take); every other code leaves both
// slots as they were, as the refusals do here. They follow the client's own check where it has a code other than 5.
constexpr uint16_t kSlotsEmpty = 1;
constexpr uint16_t kResultWaiting = 6;
constexpr uint16_t kBeyondTheUpperBound = 8;

uint16_t ErrorOf(GraftResult refusal)
{
    return refusal == GraftResult::MinAboveMax ? kBeyondTheUpperBound : static_cast<uint16_t>(refusal);
}

void Answer(CConnection& client, uint16_t error, uint16_t protection = 0, ByteView record = {})
{
    CByteWriter out;
    out.U32(client.Server().State<WorldState>().characterId)
        .U32(client.Server().State<CCarried>().Gold())
        .U8(static_cast<uint8_t>(record.size()))
        .U16(protection)
        .Bytes(record);
    client.Send({.command = Command::CharItemOptionGraft, .body = out.Take(), .error = error});
}

/// The position of the charm when the request names one in the inventory, else 0.
uint16_t CharmAt(const CCarried& carried, uint16_t position)
{
    const CarriedItem* item = carried.At(position);
    return CCarried::KindOf(position) == CCarried::kInventoryKind && item && item->prototype == kProtectionCharm
               ? position
               : 0;
}

void AnswerGraft(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint8_t attribute = in.U8();
    const uint16_t charmPosition = in.U16();
    if (!in.Ok())
        return;
    CCarried& carried = client.Server().State<CCarried>();
    const CItemTable& table = client.Server().ItemTable();
    const std::unique_ptr<CItem> target = table.Read(carried.RecordAt(kTargetSlot));
    const std::unique_ptr<CItem> material = table.Read(carried.RecordAt(kMaterialSlot));
    CEquipment* improved = target ? target->AsEquipment() : nullptr;
    const CEquipment* used = material ? material->AsEquipment() : nullptr;
    if (!improved || !used)
        return Answer(client, kSlotsEmpty);
    if (carried.At(kResultSlot))
        return Answer(client, kResultWaiting);

    // The window offers no discount, and checks no upgrade levels.
    const GraftOutcome outcome =
        improved->CheckUpgrade(*used, false, static_cast<Attribute>(attribute), 0.0f, carried.Gold());
    if (outcome.result != GraftResult::Grafted)
        return Answer(client, ErrorOf(outcome.result));
    carried.Pay(outcome.fee);

    carried.Put(kTargetSlot, {});
    carried.Put(kMaterialSlot, {});
    const uint16_t charm = CharmAt(carried, charmPosition);
    if (charm != 0)
        carried.Take(charm, 1);
    target->SetCurrentPos(ItemPos{kResultSlot});
    target->SetUID(carried.NewSerial());
    const Bytes record = target->ToRecord();
    carried.Put(kResultSlot, CarriedItemOf(record));
    Answer(client, 0, charm, record);
}
} // namespace

void AddGraft(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharItemOptionGraft, AnswerGraft);
}
} // namespace standin
