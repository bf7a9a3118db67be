// The game server's trades: NPC shops sell and buy back, repair and take marks and tokens; the storage keeps gold and
// tabs behind a code; another player, the one who stands near the village square, exchanges and keeps a stall.
//
//     exchange   proposing to the other player opens the window at once; he offers five draughts and 300 gold, and
//                locks and accepts whenever the player does; once both have accepted, the exchange completes
//     stall      his stall lists a crate and three draughts; the player's own stall takes whatever is listed
//
// The purse starts as the character login gives it. Items bought come with plain records.

#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/Server.h"
#include "tools/standin/TradeState.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace standin
{
namespace
{
constexpr uint32_t kRepairAllPrice = 50;
constexpr uint32_t kDefaultPrice = 100;
constexpr uint32_t kMarkPrice = 40;
constexpr uint32_t kPartnerGold = 300;
constexpr size_t kTitleSize = 32;
constexpr size_t kNameSize = 16;
/// The owner, the item move, the price and the sub-command, which the reply repeats before the buyer.
constexpr size_t kRegisterEchoSize = 18;
constexpr size_t kPasswordSize = 4;
constexpr uint8_t kPlainRecordSize = 14;
constexpr uint8_t kInventoryKind = 2;
constexpr uint8_t kExchangeKind = 8;
constexpr uint8_t kStorageKind = 9;
constexpr uint8_t kStallKind = 10;
constexpr std::array<uint32_t, 4> kTabPrices = {0, 100000, 1000000, 5000000};
constexpr uint16_t kNotEnough = 2;
constexpr uint16_t kNoRoom = 6;
constexpr uint16_t kWrongCode = 3;

/// The gold prices of the sample goods; everything else costs the default.
const std::map<uint16_t, uint32_t> kPrices = {
    {3001, 15},  {3002, 20}, {3101, 80}, {3201, 120}, {3301, 100}, {3302, 100},
    {3303, 100}, {3501, 30}, {3701, 15}, {3704, 200}, {3705, 60},
};

uint32_t PriceOf(uint16_t prototype)
{
    const auto found = kPrices.find(prototype);
    return found == kPrices.end() ? kDefaultPrice : found->second;
}

/// The cells that an item of the sample's goods covers; everything else covers one.
struct Footprint
{
    int width = 1;
    int height = 1;
};

const std::map<uint16_t, Footprint> kFootprints = {
    {301, {2, 3}},  {302, {2, 3}},  {401, {2, 2}},  {501, {2, 2}},  {601, {2, 2}},  {701, {1, 3}},
    {702, {1, 3}},  {801, {1, 3}},  {1001, {2, 4}}, {1301, {2, 3}}, {1501, {1, 4}}, {1601, {1, 2}},
    {1701, {2, 2}}, {1801, {1, 2}}, {1802, {1, 2}}, {3301, {1, 2}}, {3302, {1, 2}}, {3303, {1, 2}},
    {3501, {2, 2}}, {3704, {2, 2}}, {5401, {1, 3}}, {5801, {1, 2}},
};

Footprint FootprintOf(uint16_t prototype)
{
    const auto found = kFootprints.find(prototype);
    return found == kFootprints.end() ? Footprint{} : found->second;
}

constexpr int kInventoryColumns = 6;
constexpr int kInventoryLines = 6;
constexpr int kInventoryTabs = 4;

uint8_t KindOf(uint16_t position)
{
    return position & 0x0F;
}

uint16_t InventoryCell(int tab, int column, int line)
{
    return static_cast<uint16_t>(kInventoryKind | column << 4 | line << 8 | tab << 12);
}

/// The items that the character login laid into the inventory count as placed.
void PlaceStagedItems(CConnection& client, TradeState& state)
{
    if (std::exchange(state.stagedItemsPlaced, true))
        return;
    for (const StagedItem& item : client.Server().State<WorldState>().inventoryItems)
        state.placed.emplace(item.position, item.prototype);
}

bool Covers(uint16_t position, uint16_t prototype, int tab, int column, int line)
{
    const Footprint size = FootprintOf(prototype);
    const int x = position >> 4 & 0x0F;
    const int y = position >> 8 & 0x0F;
    return KindOf(position) == kInventoryKind && (position >> 12) == tab && column >= x && column < x + size.width &&
           line >= y && line < y + size.height;
}

/// The first place of the inventory, tab by tab and line by line, where the item covers no placed item.
std::optional<uint16_t> FreeInventoryPlace(const TradeState& state, uint16_t prototype)
{
    const Footprint size = FootprintOf(prototype);
    for (int tab = 0; tab < kInventoryTabs; ++tab)
        for (int line = 0; line + size.height <= kInventoryLines; ++line)
            for (int column = 0; column + size.width <= kInventoryColumns; ++column)
            {
                const bool taken = std::ranges::any_of(state.placed, [&](const auto& entry) {
                    for (int dy = 0; dy < size.height; ++dy)
                        for (int dx = 0; dx < size.width; ++dx)
                            if (Covers(entry.first, entry.second, tab, column + dx, line + dy))
                                return true;
                    return false;
                });
                if (!taken)
                    return InventoryCell(tab, column, line);
            }
    return std::nullopt;
}

/// A plain record of a new item at that place, which the stand-in remembers.
Bytes NewRecordAt(TradeState& state, uint16_t prototype, uint16_t position, uint8_t count)
{
    state.placed[position] = prototype;
    CByteWriter out;
    out.U64(state.nextSerial++).U16(prototype).U16(position).U8(kPlainRecordSize).U8(count);
    return out.Take();
}

/// A plain record of a new item in the container, in the next of its first 36 cells.
Bytes NewRecord(TradeState& state, uint16_t prototype, uint8_t kind, uint8_t count)
{
    const uint8_t cell = state.nextCell++ % 36;
    return NewRecordAt(state, prototype, static_cast<uint16_t>(kind | (cell % 6) << 4 | (cell / 6) << 8), count);
}

/// Items move as the client asks (the item feature grants the moves); the stand-in follows them.
void MovePlaced(TradeState& state, uint16_t from, uint16_t to)
{
    const auto found = state.placed.find(from);
    if (found == state.placed.end() || from == to)
        return;
    const uint16_t prototype = found->second;
    state.placed.erase(found);
    state.placed[to] = prototype;
}

void FollowTake(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint16_t from = in.U16();
    const uint16_t to = in.U16();
    if (in.Ok())
        MovePlaced(client.Server().State<TradeState>(), from, to);
}

void FollowSwap(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint16_t from = in.U16();
    const uint16_t to = in.U16();
    if (!in.Ok())
        return;
    TradeState& state = client.Server().State<TradeState>();
    // The item that lay there goes onto the cursor, whose place no grid counts.
    state.placed.erase(to);
    MovePlaced(state, from, to);
}

void FollowPullDown(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    in.U32();
    const uint16_t position = in.U16();
    if (in.Ok())
        client.Server().State<TradeState>().placed.erase(position);
}

uint32_t Own(CConnection& client)
{
    return client.Server().State<WorldState>().characterId;
}

uint32_t Other(CConnection& client)
{
    return client.Server().State<WorldState>().other.id;
}

/// What a trade asks of the purse: the price of a purchase, or the value of a sale.
struct Trade
{
    uint8_t kind = 0;
    uint16_t prototype = 0;
    uint16_t source = 0;
    uint16_t payment = 0;
    uint8_t count = 1;
};

/// Pays for the trade; the error code of the reply.
uint16_t Settle(TradeState& state, const Trade& trade, uint16_t& paid, uint16_t& sold)
{
    switch (trade.kind)
    {
    case 1:
        if (state.marks < kMarkPrice * trade.count)
            return kNotEnough;
        state.marks -= kMarkPrice * trade.count;
        return 0;
    case 2:
        state.gold += PriceOf(trade.prototype == 0 ? 3001 : trade.prototype) / 2 * trade.count;
        sold = trade.source;
        state.placed.erase(trade.source);
        return 0;
    case 4:
        // The shop window names the token in the first position word.
        paid = trade.payment != 0 ? trade.payment : trade.source;
        return 0;
    default:
        if (state.gold < PriceOf(trade.prototype) * trade.count)
            return kNotEnough;
        state.gold -= PriceOf(trade.prototype) * trade.count;
        return 0;
    }
}

void AnswerTradeItem(CConnection& client, const Request& request)
{
    TradeState& state = client.Server().State<TradeState>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t partner = in.U32();
    const uint8_t kind = in.U8();
    const uint16_t prototype = in.U16();
    const uint16_t source = in.U16();
    const uint16_t target = in.U16();
    const uint8_t count = std::max<uint8_t>(in.U8(), 1);
    const uint16_t payment = in.U16();
    const uint16_t size = in.U16();
    const ByteView record = in.Bytes(size);
    if (!in.Ok())
        return;

    uint16_t paid = 0;
    uint16_t sold = 0;
    Bytes bought;
    uint16_t error = 0;
    PlaceStagedItems(client, state);
    // A stall names the free place that the bought item takes; an NPC's shop leaves it to the server.
    const std::optional<uint16_t> place =
        KindOf(target) == kInventoryKind ? std::optional(target) : FreeInventoryPlace(state, prototype);
    if (kind != 2 && !place)
        error = kNoRoom;
    else
        error =
            Settle(state, {.kind = kind, .prototype = prototype, .source = source, .payment = payment, .count = count},
                   paid, sold);
    if (error == 0 && kind != 2)
    {
        bought = NewRecordAt(state, prototype, *place, count);
        if (kind == 3 && size >= kPlainRecordSize)
        {
            // The rolled item itself, at its new place.
            bought = ToBytes(record);
            bought[10] = static_cast<uint8_t>(*place);
            bought[11] = static_cast<uint8_t>(*place >> 8);
        }
    }
    CByteWriter out;
    out.U32(character).U32(partner).U32(state.gold).U32(state.marks).U16(paid);
    out.U16(static_cast<uint16_t>(bought.size())).U16(sold).U8(kind == 2 ? count : 0).Bytes(bought);
    client.Send({.command = Command::CharTradeItem, .body = out.Take(), .error = error});
}

void AnswerRepairAll(CConnection& client, const Request& /*request*/)
{
    TradeState& state = client.Server().State<TradeState>();
    const uint16_t error = state.gold <= kRepairAllPrice ? kNotEnough : 0;
    if (error == 0)
        state.gold -= kRepairAllPrice;
    CByteWriter out;
    out.U32(Own(client)).U32(kRepairAllPrice);
    client.Send({.command = Command::CharRepairAllItem, .body = out.Take(), .error = error});
}

/// The purse, the storage's gold or the exchange's offer, by container kind.
uint32_t* GoldOf(TradeState& state, uint8_t kind)
{
    switch (kind)
    {
    case kInventoryKind:
        return &state.gold;
    case kExchangeKind:
        return &state.offeredGold;
    case kStorageKind:
        return &state.storedGold;
    default:
        return nullptr;
    }
}

void AnswerTransferGold(CConnection& client, const Request& request)
{
    TradeState& state = client.Server().State<TradeState>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t amount = in.U32();
    const uint8_t containers = in.U8();
    uint32_t* source = GoldOf(state, containers & 0x0F);
    uint32_t* target = GoldOf(state, containers >> 4);
    const bool moves = in.Ok() && source && target && *source >= amount;
    if (moves)
    {
        *source -= amount;
        *target += amount;
    }
    CByteWriter out;
    out.U32(character).U32(amount).U8(containers);
    client.Send({.command = Command::CharTransferGold, .body = out.Take(), .error = moves ? uint16_t{0} : kNotEnough});
}

void SendDeposit(CConnection& client, uint8_t kind, uint16_t error = 0)
{
    CByteWriter out;
    out.Zeros(6).U8(kind).Zeros(8);
    client.Send({.command = Command::CharDepositCmd, .body = out.Take(), .error = error});
}

void AnswerDeposit(CConnection& client, const Request& request)
{
    TradeState& state = client.Server().State<TradeState>();
    CByteReader in = request.Reader();
    in.Skip(6);
    const uint8_t kind = in.U8();
    const std::string first = in.FixedText(kPasswordSize);
    const std::string second = in.FixedText(kPasswordSize);
    switch (kind)
    {
    case 1:
        return SendDeposit(client, kind, !state.code.empty() && first == state.code ? 0 : kWrongCode);
    case 2:
        if (state.tabs >= 4 || state.gold < kTabPrices[static_cast<size_t>(state.tabs)])
            return SendDeposit(client, kind, kNotEnough);
        state.gold -= kTabPrices[static_cast<size_t>(state.tabs)];
        ++state.tabs;
        return SendDeposit(client, kind);
    case 4:
        return SendDeposit(client, kind);
    case 5:
        if (!state.code.empty() && first != state.code)
            return SendDeposit(client, kind, kWrongCode);
        state.code = second;
        return SendDeposit(client, kind);
    default:
        return;
    }
}

void SendExchange(CConnection& client, uint32_t sender, uint32_t partner, uint8_t kind)
{
    CByteWriter out;
    out.U32(sender).U32(partner).U8(kind);
    client.Send({.command = Command::CharExchangeCmd, .body = out.Take()});
}

void OfferPartnerGoods(CConnection& client)
{
    TradeState& state = client.Server().State<TradeState>();
    const Bytes record = NewRecord(state, 3001, kExchangeKind, 5);
    const auto position = static_cast<uint16_t>(record[10] | record[11] << 8);
    // What the exchange hands over is the character's to use once it is taken into the inventory.
    Carry(client.Server(), position, {.prototype = 3001, .count = 5});
    CByteWriter item;
    item.U32(0).U32(static_cast<uint32_t>(record.size())).U16(position).U8(0).U8(5).Bytes(record);
    client.Send({.command = Command::CharExchangeItem, .body = item.Take()});
    state.partnerGold = kPartnerGold;
    CByteWriter gold;
    gold.U32(0).U32(kPartnerGold).U16(0).U8(1).U8(0);
    client.Send({.command = Command::CharExchangeItem, .body = gold.Take()});
}

/// Completes (5) or cancels (6) the exchange, then asks the client to close its window once it is empty. The purse
/// takes the other player's gold, or its own offer back.
void Complete(CConnection& client, uint32_t own, uint8_t kind)
{
    TradeState& state = client.Server().State<TradeState>();
    state.gold += kind == 5 ? state.partnerGold : state.offeredGold;
    state.offeredGold = 0;
    state.partnerGold = 0;
    SendExchange(client, own, Other(client), kind);
    SendExchange(client, own, Other(client), 100);
}

void AnswerExchange(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t own = in.U32();
    in.U32();
    const uint8_t kind = in.U8();
    if (!in.Ok())
        return;
    const uint32_t other = Other(client);
    switch (kind)
    {
    case 0:
        SendExchange(client, other, own, 1);
        return OfferPartnerGoods(client);
    case 3:
    case 7:
        // The other player follows the player's lead.
        SendExchange(client, own, other, kind);
        SendExchange(client, other, own, kind);
        if (kind == 3)
            Complete(client, own, 5);
        return;
    case 4:
    case 8:
        return SendExchange(client, own, other, kind);
    case 5:
    case 6:
        return Complete(client, own, kind);
    default:
        return;
    }
}

void AnswerStallOpen(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const std::string title = in.FixedText(kTitleSize);
    client.Server().State<TradeState>().stallTitle = title;
    CByteWriter out;
    out.U32(character).FixedText(title, kTitleSize);
    client.Send({.command = Command::CharStallOpen, .body = out.Take()});
}

void AnswerStallRegister(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    CByteWriter out;
    // The command comes back as it went, so that a camp shop's listing reads as one.
    out.Bytes(in.Bytes(kRegisterEchoSize)).Zeros(kNameSize);
    if (in.Ok())
        client.Send({.command = Command::CharStallRegisterItem, .body = out.Take()});
}

void AnswerStallEnter(CConnection& client, const Request& request)
{
    TradeState& state = client.Server().State<TradeState>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t owner = in.U32();
    if (!in.Ok())
        return;
    CByteWriter entered;
    entered.U32(character).U32(owner);
    client.Send({.command = Command::CharStallEnter, .body = entered.Take()});
    if (owner == 0)
        return;
    Bytes records = NewRecord(state, 3704, kStallKind, 1);
    const Bytes draughts = NewRecord(state, 3001, kStallKind, 3);
    records.insert(records.end(), draughts.begin(), draughts.end());
    // The goods lie side by side in the stall's first line.
    records[10] = kStallKind;
    records[kPlainRecordSize + 10] = static_cast<uint8_t>(kStallKind | 2 << 4);
    records[11] = records[kPlainRecordSize + 11] = 0;
    CByteWriter items;
    items.U32(owner).U32(character).Zeros(36).Zeros(4).U8(0);
    items.U32(static_cast<uint32_t>(records.size())).U8(2).Bytes(records).U32(250).U32(12);
    client.Send({.command = Command::CharStallItemInfo, .body = items.Take()});
}
} // namespace

void AddTrade(CResponders& responders)
{
    responders.Add(Service::Game, Command::CharTradeItem, AnswerTradeItem);
    responders.Add(Service::Game, Command::CharRepairAllItem, AnswerRepairAll);
    responders.Add(Service::Game, Command::CharTransferGold, AnswerTransferGold);
    responders.Add(Service::Game, Command::CharDepositCmd, AnswerDeposit);
    responders.Add(Service::Game, Command::CharExchangeCmd, AnswerExchange);
    responders.Add(Service::Game, Command::CharStallOpen, AnswerStallOpen);
    responders.Add(Service::Game, Command::CharStallRegisterItem, AnswerStallRegister);
    responders.Add(Service::Game, Command::CharStallEnter, AnswerStallEnter);
    // The item feature answers these; the trades only follow where the items go.
    responders.Add(Service::Game, Command::CharTakeItem, FollowTake);
    responders.Add(Service::Game, Command::CharSwapItem, FollowSwap);
    responders.Add(Service::Game, Command::CharPullDown, FollowPullDown);
}
} // namespace standin
