// The game server's answers to the player's item requests. The stand-in keeps no inventory of its own: it grants each
// move as the client asked for it and repairs single items for nothing; shops and repairing everything are the trade
// feature's. Once the character first moves, a pile of gold lies a few steps away, which it may pick up.

#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
constexpr uint32_t kStartingGold = 5000; ///< What the character login gives.
constexpr size_t kGroundRecordSize = 19;

constexpr uint64_t kGoldPileId = 0x0000000100000777ull;
constexpr int32_t kGoldPrototype = -1;
constexpr uint32_t kGoldPileAmount = 250;
constexpr float kTenthsPerMetre = 10.0f;
constexpr float kPileOffset = 2.0f; ///< Metres east of where the character entered.
constexpr uint8_t kGoldKind = 1;

struct ItemState
{
    uint32_t gold = kStartingGold;
    bool pileShown = false;
    bool pileTaken = false;
};

void ShowGoldPile(CConnection& client, const Request&)
{
    ItemState& state = client.Server().State<ItemState>();
    if (state.pileShown)
        return;
    state.pileShown = true;
    const WorldState& world = client.Server().State<WorldState>();
    CByteWriter out;
    out.Zeros(4)
        .U64(kGoldPileId)
        .I32(kGoldPrototype)
        .U16(static_cast<uint16_t>((world.own.x + kPileOffset) * kTenthsPerMetre))
        .U16(0)
        .U16(static_cast<uint16_t>(world.own.z * kTenthsPerMetre))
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
    state.gold += kGoldPileAmount;
    CByteWriter removal;
    removal.U64(fieldItemId).Zeros(4);
    client.Send({.command = Command::CharFieldItemRemove, .body = removal.Take()});
}

/// Moves and swaps are granted as asked: the reply repeats the request.
void AnswerAsAsked(CConnection& client, const Request& request)
{
    client.Send({.command = request.command, .body = request.Body()});
}

void AnswerPullDown(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t characterId = in.U32();
    const uint16_t item = in.U16();
    if (!in.Ok())
        return;
    CByteWriter out;
    out.U32(characterId).Zeros(kGroundRecordSize).U16(item);
    client.Send({.command = Command::CharPullDown, .body = out.Take()});
}

void AnswerRepair(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint16_t item = in.U16();
    if (!in.Ok())
        return;
    CByteWriter out;
    out.U32(client.Server().State<WorldState>().characterId).U32(0).U16(item);
    client.Send({.command = Command::CharRepairItem, .body = out.Take()});
}

} // namespace

void AddItems(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharMove, ShowGoldPile);
    responders.Add(Service::Game, Command::CharPickUp, AnswerPickUp);
    responders.Add(Service::Game, Command::CharTakeItem, AnswerAsAsked);
    responders.Add(Service::Game, Command::CharSwapItem, AnswerAsAsked);
    responders.Add(Service::Game, Command::CharPullDown, AnswerPullDown);
    responders.Add(Service::Game, Command::CharRepairItem, AnswerRepair);
}
} // namespace standin
