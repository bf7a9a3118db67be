// The smith's equipment exchange. The exchange window holds, in its slot, a plain piece of equipment that the character
// has outgrown, as the item moves left it in what the character carries. The exchange gives the piece that the client's
// own rule picks for the character's class, level and attributes, and pays or charges the difference in price that the
// window showed. The new piece comes into the inventory as a purchase does, with the purse after the exchange; the
// exchange's own answer only says whether it was made.
//
// The offered piece lies in the window's slot, outside the inventory, and the client empties its window as it asks: so
// the exchange needs room for the new piece alone, and an exchange that is refused hands the offered piece back. A
// piece for which the inventory has no room waits in the temporary inventory, as anything does that the server hands
// over while the inventory cannot take it, until the player makes room and takes it. Only when that inventory is full
// too is the exchange refused for room; a refused piece that has no place to come back to stays in the window's slot.

#include "client/gamedata/item/Equipment.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Server.h"
#include "tools/standin/TradeState.h"
#include "tools/standin/WorldState.h"

#include <memory>
#include <optional>

namespace standin
{
namespace
{
constexpr uint16_t kOfferedSlot = 0x0117;

// The answer's error codes; the client keeps them and says nothing. A refusal by the exchange's rule answers with the
// rule's own code.
constexpr uint16_t kNothingOffered = 5;
constexpr uint16_t kNotEnoughGold = 6;
constexpr uint16_t kNoRoom = 7;
constexpr uint8_t kPickedUpItem = 0;

/// Hands the item over into the inventory at its place, with the purse as it now is, as a purchase does; without a
/// record, tells the purse alone.
void HandOver(CConnection& client, ByteView record)
{
    CServer& server = client.Server();
    CByteWriter out;
    out.U32(server.State<WorldState>().characterId)
        .U32(0)
        .U32(server.State<CCarried>().Gold())
        .U32(server.State<TradeState>().marks)
        .U16(0)
        .U16(static_cast<uint16_t>(record.size()))
        .U16(0)
        .U8(0)
        .Bytes(record);
    client.Send({.command = Command::CharTradeItem, .body = out.Take()});
}

/// The piece waits in the temporary inventory: it comes as a picked-up item does whose place is that inventory.
void HandOverWaiting(CConnection& client, ByteView record)
{
    CByteWriter out;
    out.U64(0)
        .U32(client.Server().State<WorldState>().characterId)
        .U32(static_cast<uint32_t>(record.size()))
        .U16(CCarried::kWaitingKind)
        .U8(kPickedUpItem)
        .U8(0)
        .Bytes(record);
    client.Send({.command = Command::CharPickUp, .body = out.Take()});
}

/// Whether the piece has a place to go to: in the inventory, or else in the temporary inventory.
bool HasRoomFor(CServer& server, uint16_t prototype)
{
    const CCarried& carried = server.State<CCarried>();
    return carried.FreeInventoryPlace(server.ItemTable(), prototype) || carried.CanWait();
}

/// The piece into the inventory where there is room for it, or else into the temporary inventory; and the purse,
/// which the exchange may have changed. The caller has made sure that the piece has room.
void Give(CConnection& client, CarriedItem piece)
{
    CServer& server = client.Server();
    CCarried& carried = server.State<CCarried>();
    if (const std::optional<uint16_t> place = carried.FreeInventoryPlace(server.ItemTable(), piece.prototype))
        return HandOver(client, carried.NewItemAt(*place, std::move(piece)));
    HandOver(client, {});
    HandOverWaiting(client, carried.NewItemAt(CCarried::kWaitingKind, std::move(piece)));
}

void Answer(CConnection& client, uint16_t error)
{
    CByteWriter out;
    out.U32(client.Server().State<WorldState>().characterId);
    client.Send({.command = Command::CharEnhanceClose, .body = out.Take(), .error = error});
}

/// The offered piece back, details and all, where it has room; else it stays in the window's slot.
void HandBack(CConnection& client, uint16_t error)
{
    CCarried& carried = client.Server().State<CCarried>();
    const CarriedItem offered = *carried.At(kOfferedSlot);
    if (HasRoomFor(client.Server(), offered.prototype))
    {
        carried.Put(kOfferedSlot, {});
        Give(client, offered);
    }
    Answer(client, error);
}

void AnswerExchange(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    if (!in.Ok())
        return;
    CServer& server = client.Server();
    CCarried& carried = server.State<CCarried>();
    if (!carried.At(kOfferedSlot))
        return Answer(client, kNothingOffered);
    const std::unique_ptr<CItem> item = server.ItemTable().Read(carried.RecordAt(kOfferedSlot));
    const CEquipment* equipment = item ? item->AsEquipment() : nullptr;
    if (!equipment)
        return HandBack(client, static_cast<uint16_t>(CompensationResult::NoCandidate));

    const WorldState& world = server.State<WorldState>();
    const auto& [strength, dexterity, constitution, intelligence, wisdom] = world.ownAttributes;
    Compensation exchange = equipment->GetCompensationItem(server.ItemTable().Prototypes(),
                                                           static_cast<uint8_t>(world.ownClass), world.ownLevel,
                                                           {.strength = strength,
                                                            .dexterity = dexterity,
                                                            .constitution = constitution,
                                                            .intelligence = intelligence,
                                                            .wisdom = wisdom});
    if (exchange.result != CompensationResult::Exchanged || !exchange.item)
        return HandBack(client, static_cast<uint16_t>(exchange.result));
    // The offered piece's room in the inventory, when it came from there, is free for the new one.
    if (!HasRoomFor(server, exchange.item->GetPrototypeID()))
        return HandBack(client, kNoRoom);
    const int64_t difference = exchange.priceDifference;
    if (difference < 0 && !carried.Pay(static_cast<uint32_t>(-difference)))
        return HandBack(client, kNotEnoughGold);
    if (difference > 0)
        carried.Receive(static_cast<uint32_t>(difference));

    carried.Put(kOfferedSlot, {});
    Give(client, CarriedItemOf(exchange.item->ToRecord()));
    Answer(client, 0);
}
} // namespace

void AddEquipmentExchange(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharEnhanceClose, AnswerExchange);
}
} // namespace standin
