// The game server's answers to the player's item requests. It grants each move, swap and drop as the client asked for
// it, and what the character carries follows each one before the answer goes out. Shops and repairs are the trade
// feature's, uses and splits the item-use feature's. What comes into the storage pays its fee, as the client's rules
// have it. Once the character first moves after entering the world, a pile of gold lies a few steps away until it is
// picked up; the client forgets it while the character is far from it, and is told of it again once he comes back.

#include "client/game/process/WorldCell.h"
#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace standin
{
namespace
{
constexpr size_t kGroundRecordSize = 19;

constexpr uint64_t kGoldPileId = 0x0000000100000777ull;
constexpr int32_t kGoldPrototype = -1;
constexpr uint32_t kGoldPileAmount = 250;
constexpr float kTenthsPerMetre = 10.0f;
constexpr float kPileOffset = 2.0f; ///< Metres east of where the character entered.
constexpr uint8_t kGoldKind = 1;

/// How many of the client's world units make a metre.
constexpr float kUnitsPerMetre = 100.0f;

struct ItemState
{
    bool pileShown = false;
    bool pileTaken = false;
    /// Where the pile lies, in metres, from its first showing on.
    std::optional<std::pair<float, float>> pilePlace;
};

WorldCell CellOf(float x, float z)
{
    return WorldCell::Of(x * kUnitsPerMetre, z * kUnitsPerMetre);
}

/// The client forgets what lay on the ground when it leaves the world.
void ForgetGoldPileShown(CConnection& client, const Request&)
{
    client.Server().State<ItemState>().pileShown = false;
}

/// The pile shows where the character first moves, and again whenever he comes near it after the client, with him
/// far from it, forgot it.
void ShowGoldPile(CConnection& client, const Request&)
{
    ItemState& state = client.Server().State<ItemState>();
    if (state.pileTaken)
        return;
    const WorldState& world = client.Server().State<WorldState>();
    if (!state.pilePlace)
        state.pilePlace = std::pair{world.own.x + kPileOffset, world.own.z};
    const auto [x, z] = *state.pilePlace;
    if (CellOf(world.own.x, world.own.z).IsFarFrom(CellOf(x, z)))
    {
        state.pileShown = false;
        return;
    }
    if (state.pileShown)
        return;
    state.pileShown = true;
    CByteWriter out;
    out.Zeros(4)
        .U64(kGoldPileId)
        .I32(kGoldPrototype)
        .U16(static_cast<uint16_t>(x * kTenthsPerMetre))
        .U16(0)
        .U16(static_cast<uint16_t>(z * kTenthsPerMetre))
        .U8(1);
    client.Send({.command = Command::CharFieldItemAdd, .body = out.Take()});
}

/// The pile goes to the purse; anything else is no longer there.
void AnswerPickUp(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint64_t fieldItemId = in.U64();
    const uint32_t characterId = in.U32();
    const uint16_t target = in.U16();
    if (!in.Ok())
        return;
    ItemState& state = client.Server().State<ItemState>();
    const bool pile = fieldItemId == kGoldPileId && !state.pileTaken;
    CByteWriter out;
    out.U64(fieldItemId).U32(characterId).U32(pile ? kGoldPileAmount : 0).U16(target).U8(kGoldKind).U8(0);
    client.Send({.command = Command::CharPickUp, .body = out.Take(), .error = uint16_t(pile ? 0 : 2)});
    if (!pile)
        return;
    state.pileTaken = true;
    client.Server().State<CCarried>().Receive(kGoldPileAmount);
    CByteWriter removal;
    removal.U64(fieldItemId).Zeros(4);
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

void AnswerPullDown(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t characterId = in.U32();
    const uint16_t item = in.U16();
    const uint8_t count = in.U8();
    if (!in.Ok())
        return;
    client.Server().State<CCarried>().Take(item, std::max<uint8_t>(count, 1));
    CByteWriter out;
    out.U32(characterId).Zeros(kGroundRecordSize).U16(item);
    client.Send({.command = Command::CharPullDown, .body = out.Take()});
}

} // namespace

void AddItems(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharLogin, ForgetGoldPileShown);
    responders.Add(Service::Game, Command::CharMove, ShowGoldPile);
    responders.Add(Service::Game, Command::CharPickUp, AnswerPickUp);
    responders.Add(Service::Game, Command::CharTakeItem, AnswerTake);
    responders.Add(Service::Game, Command::CharSwapItem, AnswerSwap);
    responders.Add(Service::Game, Command::CharPullDown, AnswerPullDown);
}
} // namespace standin
