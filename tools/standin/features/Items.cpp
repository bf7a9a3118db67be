// The game server's answers to the player's item requests. It grants each move, swap and drop as the client asked for
// it, and what the character carries follows each one before the answer goes out. Shops and repairs are the trade
// feature's, uses and splits the item-use feature's. What comes into the storage pays its fee, as the client's rules
// have it. What lies on the ground lies in one store: once the character first moves after entering the world, a pile
// of gold lies a few steps away, and an item dropped lies where he stood, each until it is picked up. The client
// forgets a ground item while the character is far from it, and is told of it again once he comes back.

#include "client/game/process/WorldCell.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/ItemTable.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace standin
{
namespace
{
constexpr uint64_t kGoldPileId = 0x0000000100000777ull;
/// Dropped items take the identifiers from here on.
constexpr uint64_t kFirstDroppedId = 0x0000000200000001ull;
constexpr int32_t kGoldPrototype = -1;
constexpr uint32_t kGoldPileAmount = 250;
constexpr float kPileOffset = 2.0f; ///< Metres east of where the character entered.

/// What a pick-up hands over.
enum class PickUpKind : uint8_t
{
    Item = 0,
    Gold = 1,
};

/// The pick-up errors that the client knows.
constexpr uint16_t kNoLongerThere = 2;
constexpr uint16_t kCouldNotPickUp = 4;
/// The drop error for an item that may not, or does not, lie at the position named.
constexpr uint16_t kCannotDrop = 3;

/// How many of the client's world units make a metre.
/// The ground-item record's size: two key halves, the prototype, three coordinates and the count.
constexpr size_t kGroundRecordSize = 19;

struct GroundItem
{
    int32_t prototype = kGoldPrototype;
    float x = 0; ///< Metres.
    float z = 0;
    uint8_t count = 1; ///< As the ground shows it: a stack's size, 1 for anything else.
    CarriedItem item;  ///< What a pick-up hands over, with its durability and details; nothing for gold.
    uint32_t gold = 0;
    bool shown = false; ///< Whether the client knows of it now.
};

struct ItemState
{
    bool pileLaid = false;
    std::map<uint64_t, GroundItem> ground;
    uint64_t nextDroppedId = kFirstDroppedId;
};

WorldCell CellOf(float x, float z)
{
    return WorldCell::Of(x * kMetresToWorld, z * kMetresToWorld);
}

/// The ground-item record: the identifier's two halves, the prototype, the place in tenths of a metre (a height of 0
/// stands on the terrain) and the count.
void WriteGroundRecord(CByteWriter& out, uint64_t id, const GroundItem& item)
{
    out.U64(id)
        .I32(item.prototype)
        .U16(static_cast<uint16_t>(item.x * kTenthsPerMetre))
        .U16(0)
        .U16(static_cast<uint16_t>(item.z * kTenthsPerMetre))
        .U8(item.count);
}

void ShowGroundItem(CConnection& client, uint64_t id, GroundItem& item)
{
    item.shown = true;
    CByteWriter out;
    out.Zeros(4);
    WriteGroundRecord(out, id, item);
    client.Send({.command = Command::CharFieldItemAdd, .body = out.Take()});
}

/// The client forgets what lay on the ground when it leaves the world.
void ForgetGroundShown(CConnection& client, const Request&)
{
    for (auto& [id, item] : client.Server().State<ItemState>().ground)
        item.shown = false;
}

/// The pile is laid where the character first moves. Each ground item shows whenever he comes near it after the
/// client, with him far from it, forgot it.
void ShowGroundNear(CConnection& client, const Request&)
{
    ItemState& state = client.Server().State<ItemState>();
    const WorldState& world = client.Server().State<WorldState>();
    if (!state.pileLaid)
    {
        state.pileLaid = true;
        state.ground[kGoldPileId] = {.x = world.own.x + kPileOffset, .z = world.own.z, .gold = kGoldPileAmount};
    }
    const WorldCell own = CellOf(world.own.x, world.own.z);
    for (auto& [id, item] : state.ground)
    {
        if (own.IsFarFrom(CellOf(item.x, item.z)))
            item.shown = false;
        else if (!item.shown)
            ShowGroundItem(client, id, item);
    }
}

/// The CharPickUp reply: the key, the character, the value (an amount of gold or the size of the item record that
/// follows), where the item went, what kind it is and how many.
void SendPickUp(CConnection& client, uint64_t id, uint32_t characterId, uint32_t value, uint16_t position,
                PickUpKind kind, uint8_t count, const Bytes& record = {}, uint16_t error = 0)
{
    CByteWriter out;
    out.U64(id).U32(characterId).U32(value).U16(position).U8(static_cast<uint8_t>(kind)).U8(count).Bytes(record);
    client.Send({.command = Command::CharPickUp, .body = out.Take(), .error = error});
}

/// An item goes to the first place of the inventory that takes it, onto a stack of its own kind with room, or else
/// waits in the temporary inventory; false when neither has room.
bool HandOver(CConnection& client, uint64_t id, uint32_t characterId, const CarriedItem& item)
{
    CCarried& carried = client.Server().State<CCarried>();
    const std::optional<uint16_t> place =
        carried.InventoryPlaceFor(client.Server().ItemTable(), item.prototype, item.count);
    if (place)
    {
        if (const CarriedItem* stack = carried.At(*place))
        {
            carried.Put(*place,
                        {.prototype = item.prototype, .count = static_cast<uint8_t>(stack->count + item.count)});
            SendPickUp(client, id, characterId, 0, *place, PickUpKind::Item, item.count);
            return true;
        }
    }
    else if (!carried.CanWait())
        return false;
    const uint16_t to = place.value_or(CCarried::kWaitingKind);
    const Bytes record = carried.NewItemAt(to, item);
    SendPickUp(client, id, characterId, static_cast<uint32_t>(record.size()), to, PickUpKind::Item, item.count, record);
    return true;
}

/// Gold goes to the purse and an item to the inventory, and the ground item goes from the ground; anything else is no
/// longer there.
void AnswerPickUp(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint64_t id = in.U64();
    const uint32_t characterId = in.U32();
    const uint16_t target = in.U16();
    if (!in.Ok())
        return;
    ItemState& state = client.Server().State<ItemState>();
    const auto found = state.ground.find(id);
    if (found == state.ground.end())
        return SendPickUp(client, id, characterId, 0, target, PickUpKind::Gold, 0, {}, kNoLongerThere);
    const GroundItem& item = found->second;
    if (item.gold != 0)
    {
        SendPickUp(client, id, characterId, item.gold, target, PickUpKind::Gold, 0);
        client.Server().State<CCarried>().Receive(item.gold);
    }
    else if (!HandOver(client, id, characterId, item.item))
        return SendPickUp(client, id, characterId, 0, target, PickUpKind::Item, 0, {}, kCouldNotPickUp);
    state.ground.erase(found);
    CByteWriter removal;
    removal.U64(id).Zeros(4);
    client.Send({.command = Command::CharFieldItemRemove, .body = removal.Take()});
}

/// An item move record: from where, to where, and how many.
struct Move
{
    uint16_t from = 0;
    uint16_t to = 0;
    uint8_t count = 0;
};

Move ReadMove(CByteReader& in)
{
    return {.from = in.U16(), .to = in.U16(), .count = in.U8()};
}

/// Part or all of a stack goes elsewhere; the reply repeats the request.
void AnswerTake(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const Move move = ReadMove(in);
    if (in.Ok())
    {
        CCarried& carried = client.Server().State<CCarried>();
        // A piece of equipment's count is its durability: it moves whole.
        const CarriedItem* item = carried.At(move.from);
        const ItemInfo* info = item ? client.Server().ItemTable().Find(item->prototype) : nullptr;
        carried.Move(move.from, move.to, info && !info->IsStackable() ? item->count : move.count);
        carried.PayStorageFee(move.from, move.to, client.Server().State<WorldState>().ownLevel);
    }
    client.Send({.command = request.command, .body = request.Body()});
}

/// The item at the first record's source takes the place of the one there, which goes where the second record says:
/// onto the cursor. The reply repeats the request.
void AnswerSwap(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const Move first = ReadMove(in);
    const Move second = ReadMove(in);
    if (in.Ok())
    {
        CCarried& carried = client.Server().State<CCarried>();
        carried.Swap(first.from, first.to, second.to);
        carried.PayStorageFee(first.from, first.to, client.Server().State<WorldState>().ownLevel);
    }
    client.Send({.command = request.command, .body = request.Body()});
}

/// The item leaves the character and lies on the ground where he stands: the reply names its ground record, and the
/// ground shows it.
void AnswerPullDown(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t characterId = in.U32();
    const uint16_t position = in.U16();
    const uint8_t count = in.U8();
    if (!in.Ok())
        return;
    CCarried& carried = client.Server().State<CCarried>();
    const CarriedItem* carriedItem = carried.At(position);
    const ItemInfo* info = carriedItem ? client.Server().ItemTable().Find(carriedItem->prototype) : nullptr;
    if (!info || info->tradable == 0)
    {
        CByteWriter refusal;
        refusal.U32(characterId).Zeros(kGroundRecordSize).U16(position);
        client.Send({.command = Command::CharPullDown, .body = refusal.Take(), .error = kCannotDrop});
        return;
    }
    // A piece of equipment's count is its durability: it leaves whole, and lies on the ground as one.
    const bool stackable = info->IsStackable();
    CarriedItem dropped = *carriedItem;
    dropped.count = carried.Take(position, stackable ? std::max<uint8_t>(count, 1) : carriedItem->count);

    ItemState& state = client.Server().State<ItemState>();
    const WorldState& world = client.Server().State<WorldState>();
    const uint64_t id = state.nextDroppedId++;
    GroundItem& lying = state.ground[id] = {.prototype = dropped.prototype,
                                            .x = world.own.x,
                                            .z = world.own.z,
                                            .count = stackable ? dropped.count : uint8_t{1},
                                            .item = std::move(dropped)};
    CByteWriter out;
    out.U32(characterId);
    WriteGroundRecord(out, id, lying);
    out.U16(position);
    client.Send({.command = Command::CharPullDown, .body = out.Take()});
    ShowGroundItem(client, id, lying);
}

} // namespace

void AddItems(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharLogin, ForgetGroundShown);
    responders.Add(Service::Game, Command::CharMove, ShowGroundNear);
    responders.Add(Service::Game, Command::CharPickUp, AnswerPickUp);
    responders.Add(Service::Game, Command::CharTakeItem, AnswerTake);
    responders.Add(Service::Game, Command::CharSwapItem, AnswerSwap);
    responders.Add(Service::Game, Command::CharPullDown, AnswerPullDown);
}
} // namespace standin
