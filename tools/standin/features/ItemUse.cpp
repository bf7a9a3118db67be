// The game server's item uses and splits. An item that the character carries is used up one at a time, and the answer
// says how many are left; an item that it does not carry cannot be used. A draught then gives back what its table row
// says that it restores, and the server tells the character's new hit points and mana; one that would restore nothing,
// drunk at full hit points or mana, is refused and kept. A homing draught takes the character back to the village. A
// split makes the new item a record of its own.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/OwnVitals.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>

namespace standin
{
namespace
{
constexpr uint16_t kCannotUse = 2;
constexpr uint16_t kNotNow = 10;
constexpr uint16_t kCannotSplit = 2;

/// What one of the sample's draughts gives back.
struct Restoring
{
    uint16_t prototype = 0;
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
};

/// The Healing Draught and the Marked Tonic restore hit points, the Mana Draught mana.
constexpr Restoring kDraughts[] = {
    {.prototype = 3001, .hitPoints = 150}, {.prototype = 3701, .hitPoints = 150}, {.prototype = 3002, .mana = 100}};

/// The Homing Draught and the Recall Draught.
constexpr uint16_t kHomingDraughts[] = {9204, 9208};
constexpr uint8_t kPlaceOwnCharacter = 1;

const Restoring* DraughtOf(uint16_t prototype)
{
    const auto found = std::ranges::find(kDraughts, prototype, &Restoring::prototype);
    return found == std::end(kDraughts) ? nullptr : found;
}

/// At full hit points a healing draught has nothing to give, and at full mana a mana draught.
bool RestoresNothing(const WorldState& world, const Restoring& draught)
{
    return (draught.hitPoints == 0 || world.ownHitPoints >= world.OwnMaxHitPoints()) &&
           (draught.mana == 0 || world.ownMana >= world.OwnMaxMana());
}

uint16_t Raised(uint16_t value, uint16_t gain, uint16_t maximum)
{
    return static_cast<uint16_t>(std::min<int>(value + gain, std::max(value, maximum)));
}

/// The character drinks the draught: its hit points and mana rise, up to its maxima.
void Drink(CConnection& client, const Restoring& draught)
{
    WorldState& world = client.Server().State<WorldState>();
    if (world.ownHitPoints == 0)
        return;
    world.ownHitPoints = Raised(world.ownHitPoints, draught.hitPoints, world.OwnMaxHitPoints());
    world.ownMana = Raised(world.ownMana, draught.mana, world.OwnMaxMana());
    SendOwnVitals(client, world);
}

/// The server places the character in the village, where it entered the world.
void TakeHome(CConnection& client)
{
    WorldState& world = client.Server().State<WorldState>();
    world.own = WorldState::kVillage;
    CByteWriter out;
    out.F32(world.own.x).F32(world.own.y).F32(world.own.z).U8(world.zone).U32(world.characterId).U8(kPlaceOwnCharacter);
    client.Send({.command = Command::CharWarp, .body = out.Take()});
}

void AnswerUseItem(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t user = in.U32();
    const uint32_t target = in.U32();
    const uint16_t position = in.U16();
    if (!in.Ok())
        return;
    CCarried& carried = client.Server().State<CCarried>();
    const CarriedItem* item = carried.At(position);
    CByteWriter out;
    out.U32(user).U32(target).U16(position);
    if (!item)
    {
        out.U8(0);
        client.Send({.command = Command::CharUseItem, .body = out.Take(), .error = kCannotUse});
        return;
    }
    const WorldState& world = client.Server().State<WorldState>();
    const bool own = target == world.characterId;
    const bool homing = own && std::ranges::find(kHomingDraughts, item->prototype) != std::end(kHomingDraughts);
    const Restoring* draught = own ? DraughtOf(item->prototype) : nullptr;
    if (draught && RestoresNothing(world, *draught))
    {
        out.U8(item->count);
        client.Send({.command = Command::CharUseItem, .body = out.Take(), .error = kNotNow});
        return;
    }
    carried.Take(position, 1);
    const CarriedItem* left = carried.At(position);
    out.U8(left ? left->count : 0);
    client.Send({.command = Command::CharUseItem, .body = out.Take()});
    if (draught)
        Drink(client, *draught);
    if (homing)
        TakeHome(client);
}

/// Part of a stack becomes an item of its own at the target, with a record of its own.
void AnswerSplitItem(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint16_t from = in.U16();
    const uint16_t to = in.U16();
    const uint8_t count = in.U8();
    if (!in.Ok())
        return;
    CCarried& carried = client.Server().State<CCarried>();
    const CarriedItem* source = carried.At(from);
    CByteWriter out;
    out.U32(character).U16(from).U16(to).U8(count);
    if (!source || count == 0 || count >= source->count || carried.At(to))
    {
        out.U8(0);
        client.Send({.command = Command::CharSplitItem, .body = out.Take(), .error = kCannotSplit});
        return;
    }
    CarriedItem part = *source;
    part.count = count;
    carried.Take(from, count);
    const Bytes record = carried.NewItemAt(to, std::move(part));
    carried.PayStorageFee(from, to, client.Server().State<WorldState>().ownLevel);
    out.U8(static_cast<uint8_t>(record.size())).Bytes(record);
    client.Send({.command = Command::CharSplitItem, .body = out.Take()});
}
} // namespace

void AddItemUse(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharSplitItem, AnswerSplitItem);
    responders.Add(Service::Game, Command::CharUseItem, AnswerUseItem);
}
} // namespace standin
