// The game server's item uses. An item that the stand-in handed the character is used up one at a time, and the
// answer says how many are left; an item that it never handed out cannot be used. What the character carries follows
// the items that the character login gives, what the shops' answers hand over and take, and the moves, swaps and drops
// that the server grants; a split makes the new item its record.

#include "common/base/ByteReader.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <utility>

namespace standin
{
void Carry(CServer& server, uint16_t position, CarriedItem item)
{
    auto& items = server.State<CarriedItems>().byPosition;
    if (item.count == 0)
        items.erase(position);
    else
        items[position] = item;
}

namespace
{
constexpr uint16_t kCannotUse = 2;
constexpr uint16_t kCannotSplit = 2;
constexpr uint8_t kPlainRecordSize = 14;
/// Above every serial that another feature hands out.
constexpr uint64_t kFirstSplitSerial = 0x5200000000;

/// An item move record: from where, to where, and how many.
struct Move
{
    uint16_t from = 0;
    uint16_t to = 0;
    uint8_t count = 0;
};

struct SplitSerials
{
    uint64_t next = kFirstSplitSerial;
};

Move ReadMove(CByteReader& in)
{
    return {.from = in.U16(), .to = in.U16(), .count = in.U8()};
}

/// The login lays the staged items out anew; whatever the character carried before is gone with the old session.
void CarryLoginItems(CConnection& client, const Request&)
{
    CServer& server = client.Server();
    server.State<CarriedItems>().byPosition.clear();
    const WorldState& world = server.State<WorldState>();
    for (const auto* items : {&world.inventoryItems, &world.waitingItems})
        for (const StagedItem& item : *items)
            Carry(server, item.position, {.prototype = item.prototype, .count = item.count});
}

/// Part or all of a stack goes elsewhere, onto a stack of the same item when one lies there.
void FollowTake(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const Move move = ReadMove(in);
    auto& items = client.Server().State<CarriedItems>().byPosition;
    const auto source = items.find(move.from);
    if (!in.Ok() || source == items.end() || move.from == move.to)
        return;
    CarriedItem moved = source->second;
    moved.count = std::min(moved.count, std::max<uint8_t>(move.count, 1));
    source->second.count = static_cast<uint8_t>(source->second.count - moved.count);
    if (source->second.count == 0)
        items.erase(source);
    const auto target = items.find(move.to);
    if (target != items.end() && target->second.prototype == moved.prototype)
        target->second.count = static_cast<uint8_t>(std::min(0xFF, target->second.count + moved.count));
    else
        items[move.to] = moved;
}

/// Part of a stack becomes an item of its own at the target, with a record of its own.
void AnswerSplitItem(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const Move move = ReadMove(in);
    if (!in.Ok())
        return;
    CServer& server = client.Server();
    auto& items = server.State<CarriedItems>().byPosition;
    const auto source = items.find(move.from);
    CByteWriter out;
    out.U32(character).U16(move.from).U16(move.to).U8(move.count);
    if (source == items.end() || move.count == 0 || move.count >= source->second.count || items.contains(move.to))
    {
        out.U8(0);
        client.Send({.command = Command::CharSplitItem, .body = out.Take(), .error = kCannotSplit});
        return;
    }
    const uint16_t prototype = source->second.prototype;
    source->second.count = static_cast<uint8_t>(source->second.count - move.count);
    Carry(server, move.to, {.prototype = prototype, .count = move.count});
    uint64_t& serial = server.State<SplitSerials>().next;
    out.U8(kPlainRecordSize).U64(serial++).U16(prototype).U16(move.to).U8(kPlainRecordSize).U8(move.count);
    client.Send({.command = Command::CharSplitItem, .body = out.Take()});
}

void FollowSwap(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const Move first = ReadMove(in);
    if (!in.Ok())
        return;
    auto& items = client.Server().State<CarriedItems>().byPosition;
    const auto a = items.find(first.from);
    const auto b = items.find(first.to);
    if (a != items.end() && b != items.end())
        std::swap(a->second, b->second);
    else if (a != items.end())
        items[first.to] = items.extract(a).mapped();
    else if (b != items.end())
        items[first.from] = items.extract(b).mapped();
}

void FollowDrop(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint16_t position = in.U16();
    const uint8_t count = in.U8();
    auto& items = client.Server().State<CarriedItems>().byPosition;
    const auto found = items.find(position);
    if (!in.Ok() || found == items.end())
        return;
    const uint8_t dropped = std::min(found->second.count, std::max<uint8_t>(count, 1));
    Carry(client.Server(), position, {found->second.prototype, static_cast<uint8_t>(found->second.count - dropped)});
}

uint8_t ContainerOf(uint16_t position)
{
    return position & 0xF;
}

/// Takes that many from the stack at the position, when there is one.
void TakeFrom(CServer& server, uint16_t position, uint8_t count)
{
    auto& items = server.State<CarriedItems>().byPosition;
    const auto found = items.find(position);
    if (ContainerOf(position) == 0 || found == items.end())
        return;
    const uint8_t taken = std::min(found->second.count, count);
    Carry(server, position, {found->second.prototype, static_cast<uint8_t>(found->second.count - taken)});
}

/// A trade's answer names the item paid with, the item sold and the record of the item bought.
void FollowTrade(CConnection& client, const Packet& packet)
{
    if (packet.error != 0)
        return;
    CByteReader in(packet.body);
    in.Skip(16);
    const uint16_t payment = in.U16();
    const uint16_t recordSize = in.U16();
    const uint16_t sold = in.U16();
    const uint8_t count = in.U8();
    if (!in.Ok())
        return;
    CServer& server = client.Server();
    TakeFrom(server, payment, count);
    TakeFrom(server, sold, count);
    if (recordSize == 0)
        return;
    in.U64();
    const uint16_t prototype = in.U16();
    const uint16_t position = in.U16();
    in.U8();
    const uint8_t bought = in.U8();
    if (in.Ok())
        Carry(server, position, {.prototype = prototype, .count = bought});
}

void AnswerUseItem(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t user = in.U32();
    const uint32_t target = in.U32();
    const uint16_t position = in.U16();
    if (!in.Ok())
        return;
    auto& items = client.Server().State<CarriedItems>().byPosition;
    const auto found = items.find(position);
    CByteWriter out;
    out.U32(user).U32(target).U16(position);
    if (found == items.end())
    {
        out.U8(0);
        client.Send({.command = Command::CharUseItem, .body = out.Take(), .error = kCannotUse});
        return;
    }
    const auto left = static_cast<uint8_t>(found->second.count - 1);
    Carry(client.Server(), position, {found->second.prototype, left});
    out.U8(left);
    client.Send({.command = Command::CharUseItem, .body = out.Take()});
}
} // namespace

void AddItemUse(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharLogin, CarryLoginItems);
    responders.Add(Service::Game, Command::CharTakeItem, FollowTake);
    responders.Add(Service::Game, Command::CharSwapItem, FollowSwap);
    responders.Add(Service::Game, Command::CharPullDown, FollowDrop);
    responders.Add(Service::Game, Command::CharSplitItem, AnswerSplitItem);
    responders.Add(Service::Game, Command::CharUseItem, AnswerUseItem);
    responders.Watch(Service::Game, Command::CharTradeItem, FollowTrade);
}
} // namespace standin
