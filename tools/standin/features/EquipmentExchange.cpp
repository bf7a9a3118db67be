// The smith's equipment exchange. The exchange window holds, in its slot, a plain piece of equipment that the character
// has outgrown, as the item moves left it in what the character carries. The exchange gives the piece that the client's
// own rule picks for the character's class, level and attributes, and pays or charges the difference in price that the
// window showed. The new piece comes into the inventory as a purchase does, with the purse after the exchange; the
// exchange's own answer only says whether it was made.
//
// The client empties its window as it asks, so an exchange that is refused hands the offered piece back into the
// inventory where there is room for it.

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
/// The purchase's code by which the client says that the inventory has no room.
constexpr uint16_t kInventoryFull = 6;

/// Hands the item over into the inventory at its place, with the purse as it now is, as a purchase does; with an
/// error, hands nothing over and the client tells the player why.
void HandOver(CConnection& client, ByteView record, uint16_t error = 0)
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
    client.Send({.command = Command::CharTradeItem, .body = out.Take(), .error = error});
}

void Answer(CConnection& client, uint16_t error)
{
    CByteWriter out;
    out.U32(client.Server().State<WorldState>().characterId);
    client.Send({.command = Command::CharEnhanceClose, .body = out.Take(), .error = error});
}

/// The offered piece back into the inventory, when there is room for it.
void HandBack(CConnection& client, uint16_t error)
{
    CCarried& carried = client.Server().State<CCarried>();
    const CarriedItem offered = *carried.At(kOfferedSlot);
    if (const std::optional<uint16_t> place = carried.FreeInventoryPlace(offered.prototype))
    {
        carried.Put(kOfferedSlot, {});
        HandOver(client, carried.NewItemAt(*place, offered));
    }
    else
        HandOver(client, {}, kInventoryFull);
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
    const std::optional<uint16_t> place = carried.FreeInventoryPlace(exchange.item->GetPrototypeID());
    if (!place)
        return HandBack(client, kNoRoom);
    const int64_t difference = exchange.priceDifference;
    if (difference < 0 && !carried.Pay(static_cast<uint32_t>(-difference)))
        return HandBack(client, kNotEnoughGold);
    if (difference > 0)
        carried.Receive(static_cast<uint32_t>(difference));

    carried.Put(kOfferedSlot, {});
    HandOver(client, carried.NewItemAt(*place, CarriedItemOf(exchange.item->ToRecord())));
    Answer(client, 0);
}
} // namespace

void AddEquipmentExchange(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharEnhanceClose, AnswerExchange);
}
} // namespace standin
