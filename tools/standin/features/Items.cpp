// The game server's answers to the player's item requests. The stand-in keeps no inventory of its own: it grants each
// move as the client asked for it, repairs for nothing and buys what is sold for a fixed price per piece.

#include "common/base/ByteWriter.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

namespace standin
{
namespace
{
constexpr uint8_t kSellKind = 2;
constexpr uint32_t kPricePerPiece = 10;
constexpr uint32_t kStartingGold = 5000; ///< What the character login gives.
constexpr size_t kGroundRecordSize = 19;

struct ItemState
{
    uint32_t gold = kStartingGold;
};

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

void AnswerRepairAll(CConnection& client, const Request&)
{
    CByteWriter out;
    out.U32(client.Server().State<WorldState>().characterId).U32(0);
    client.Send({.command = Command::CharRepairAllItem, .body = out.Take()});
}

/// Buys what is sold; a purchase is refused, since the stand-in has no goods of its own.
void AnswerTrade(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t characterId = in.U32();
    const uint32_t partnerId = in.U32();
    const uint8_t kind = in.U8();
    in.U16();
    const uint16_t source = in.U16();
    in.U16();
    const uint8_t count = in.U8();
    if (!in.Ok())
        return;
    ItemState& state = client.Server().State<ItemState>();
    const bool sale = kind == kSellKind;
    if (sale)
        state.gold += kPricePerPiece * std::max<uint8_t>(count, 1);
    CByteWriter out;
    out.U32(characterId).U32(partnerId).U32(state.gold).U32(0).U16(0).U16(0).U16(source).U8(count);
    client.Send({.command = Command::CharTradeItem, .body = out.Take(), .error = uint16_t(sale ? 0 : 2)});
}
} // namespace

void AddItems(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharTakeItem, AnswerAsAsked);
    responders.Add(Service::Game, Command::CharSwapItem, AnswerAsAsked);
    responders.Add(Service::Game, Command::CharPullDown, AnswerPullDown);
    responders.Add(Service::Game, Command::CharRepairItem, AnswerRepair);
    responders.Add(Service::Game, Command::CharRepairAllItem, AnswerRepairAll);
    responders.Add(Service::Game, Command::CharTradeItem, AnswerTrade);
}
} // namespace standin
