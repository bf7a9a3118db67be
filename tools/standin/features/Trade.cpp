// The game server's trades: NPC shops sell and buy back, repair and take marks and tokens; the storage keeps gold and
// tabs behind a code; another player, the one who stands near the village square, exchanges and keeps a stall.
//
//     exchange   proposing to the other player opens the window at once; she offers five draughts and 300 gold, and
//                locks and accepts whenever the player does; once both have accepted, the exchange completes
//     stall      her stall lists a crate and three draughts, and what is bought from it is gone from it; the
//                player's own stall takes whatever is listed
//
// What the character carries and its purse are the carried model's. Items bought come with plain records.

#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Server.h"
#include "tools/standin/TradeState.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
constexpr uint8_t kPlainRecordSize = CCarried::kPlainRecordSize;
constexpr uint8_t kInventoryKind = CCarried::kInventoryKind;
constexpr uint8_t kExchangeKind = CCarried::kExchangeKind;
constexpr uint8_t kStorageKind = CCarried::kStorageKind;
/// The sub-command of the stall register reply that tells a sale.
constexpr uint8_t kStallSold = 1;
constexpr uint8_t kExchangeCompleted = 5;
constexpr std::array<uint32_t, 4> kTabPrices = {0, 100000, 1000000, 5000000};
constexpr uint16_t kNotEnough = 2;
constexpr uint16_t kNoRoom = 6;
constexpr uint16_t kWrongCode = 3;
/// Goods that the stall no longer has: no text.
constexpr uint16_t kSoldOut = 9;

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

uint8_t KindOf(uint16_t position)
{
    return CCarried::KindOf(position);
}

uint32_t Own(CConnection& client)
{
    return client.Server().State<WorldState>().characterId;
}

uint32_t Other(CConnection& client)
{
    return client.Server().State<WorldState>().other.id;
}

/// What a trade asks: the price of a purchase, or the value of a sale.
struct Trade
{
    uint32_t partner = 0;
    uint8_t kind = 0;
    uint16_t prototype = 0;
    uint16_t source = 0;
    uint16_t payment = 0;
    uint8_t count = 1;
};

/// The other player's goods at that place of her stall, or null.
StallGood* FindStallGood(TradeState& state, uint16_t position)
{
    const auto found = std::ranges::find(state.otherStall, position, &StallGood::position);
    return found == state.otherStall.end() ? nullptr : &*found;
}

/// Pays for the trade; the error code of the reply.
uint16_t Settle(CServer& server, const Trade& trade, uint16_t& paid, uint16_t& sold)
{
    TradeState& state = server.State<TradeState>();
    CCarried& carried = server.State<CCarried>();
    switch (trade.kind)
    {
    case 1:
        if (state.marks < kMarkPrice * trade.count)
            return kNotEnough;
        state.marks -= kMarkPrice * trade.count;
        return 0;
    case 2:
        carried.Receive(PriceOf(trade.prototype == 0 ? 3001 : trade.prototype) / 2 * trade.count);
        sold = trade.source;
        carried.Take(trade.source, trade.count);
        return 0;
    case 4:
        // The shop window names the token in the first position word.
        paid = trade.payment != 0 ? trade.payment : trade.source;
        return 0;
    default:
        if (trade.partner == server.State<WorldState>().other.id)
        {
            // A purchase from the other player's stall, at the price that she asks.
            const StallGood* good = FindStallGood(state, trade.source);
            if (!good || good->count < trade.count)
                return kSoldOut;
            return carried.Pay(good->price * trade.count) ? 0 : kNotEnough;
        }
        return carried.Pay(PriceOf(trade.prototype) * trade.count) ? 0 : kNotEnough;
    }
}

std::string OwnName(CServer& server)
{
    const uint32_t own = server.State<WorldState>().characterId;
    for (const SlotCharacter& slot : server.State<CharSelectState>().slots)
        if (slot.id == own && own != 0)
            return slot.name;
    return {};
}

/// The other player's stall tells everyone in it what was sold: the place that the goods leave, how many, to whom.
void SellFromStall(CConnection& client, const Trade& trade, uint16_t place)
{
    CServer& server = client.Server();
    TradeState& state = server.State<TradeState>();
    StallGood* good = FindStallGood(state, trade.source);
    if (!good)
        return;
    const uint32_t price = good->price;
    good->count = static_cast<uint8_t>(good->count - trade.count);
    if (good->count == 0)
        std::erase_if(state.otherStall, [](const StallGood& item) { return item.count == 0; });
    CByteWriter out;
    out.U32(Own(client)).U32(trade.partner).U16(trade.source).U16(place).U8(trade.count).U32(price).U8(kStallSold);
    out.FixedText(OwnName(server), kNameSize);
    client.Send({.command = Command::CharStallRegisterItem, .body = out.Take()});
}

void AnswerTradeItem(CConnection& client, const Request& request)
{
    CServer& server = client.Server();
    TradeState& state = server.State<TradeState>();
    CCarried& carried = server.State<CCarried>();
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

    const Trade trade{
        .partner = partner, .kind = kind, .prototype = prototype, .source = source, .payment = payment, .count = count};
    uint16_t paid = 0;
    uint16_t sold = 0;
    Bytes bought;
    uint16_t error = 0;
    // A stall names the free place that the bought item takes; an NPC's shop leaves it to the server.
    const std::optional<uint16_t> place = KindOf(target) == kInventoryKind && !carried.At(target)
                                              ? std::optional(target)
                                              : carried.FreeInventoryPlace(prototype);
    if (kind != 2 && !place)
        error = kNoRoom;
    else
        error = Settle(server, trade, paid, sold);
    // The count that the reply names is what a sale takes from the item sold.
    const uint8_t soldCount = kind == 2 ? count : 0;
    if (error == 0 && kind != 2)
    {
        bought = carried.NewItemAt(*place, prototype, count);
        if (kind == 3 && size >= kPlainRecordSize)
        {
            // The rolled item itself, at its new place.
            bought = ToBytes(record);
            bought[10] = static_cast<uint8_t>(*place);
            bought[11] = static_cast<uint8_t>(*place >> 8);
        }
    }
    CByteWriter out;
    out.U32(character).U32(partner).U32(carried.Gold()).U32(state.marks).U16(paid);
    out.U16(static_cast<uint16_t>(bought.size())).U16(sold).U8(soldCount).Bytes(bought);
    client.Send({.command = Command::CharTradeItem, .body = out.Take(), .error = error});
    if (error == 0 && kind != 2 && partner == Other(client))
        SellFromStall(client, trade, *place);
}

void AnswerRepairAll(CConnection& client, const Request& /*request*/)
{
    CCarried& carried = client.Server().State<CCarried>();
    // The purse keeps at least one piece.
    const uint16_t error = carried.Gold() <= kRepairAllPrice ? kNotEnough : 0;
    if (error == 0)
        carried.Pay(kRepairAllPrice);
    CByteWriter out;
    out.U32(Own(client)).U32(kRepairAllPrice);
    client.Send({.command = Command::CharRepairAllItem, .body = out.Take(), .error = error});
}

/// The purse, the storage's gold or the exchange's offer, by container kind.
uint32_t* GoldOf(CServer& server, uint8_t kind)
{
    TradeState& state = server.State<TradeState>();
    switch (kind)
    {
    case kInventoryKind:
        return &server.State<CCarried>().Gold();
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
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t amount = in.U32();
    const uint8_t containers = in.U8();
    uint32_t* source = GoldOf(client.Server(), containers & 0x0F);
    uint32_t* target = GoldOf(client.Server(), containers >> 4);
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
    CCarried& carried = client.Server().State<CCarried>();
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
        if (state.tabs >= 4 || !carried.Pay(kTabPrices[static_cast<size_t>(state.tabs)]))
            return SendDeposit(client, kind, kNotEnough);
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
    CServer& server = client.Server();
    TradeState& state = server.State<TradeState>();
    const CarriedItem draughts{.prototype = 3001, .count = 5};
    const uint16_t position = kExchangeKind;
    state.partnerItems = {{position, draughts}};
    const Bytes record =
        PlainItemRecord(server.State<CCarried>().NewSerial(), draughts.prototype, position, draughts.count);
    CByteWriter item;
    item.U32(0).U32(static_cast<uint32_t>(record.size())).U16(position).U8(0).U8(draughts.count).Bytes(record);
    client.Send({.command = Command::CharExchangeItem, .body = item.Take()});
    state.partnerGold = kPartnerGold;
    CByteWriter gold;
    gold.U32(0).U32(kPartnerGold).U16(0).U8(1).U8(0);
    client.Send({.command = Command::CharExchangeItem, .body = gold.Take()});
}

/// Completes (5) or cancels (6) the exchange, then asks the client to close its window once it is empty. Completed,
/// the own offer goes to the other player, and her goods take its places on the own side, from where the player takes
/// them into the inventory; the purse takes her gold. Cancelled, the own offer stays to be taken back, and the purse
/// takes its gold back.
void Complete(CConnection& client, uint32_t own, uint8_t kind)
{
    CServer& server = client.Server();
    TradeState& state = server.State<TradeState>();
    CCarried& carried = server.State<CCarried>();
    if (kind == kExchangeCompleted)
    {
        std::vector<uint16_t> offered;
        for (const auto& [position, item] : carried.Items())
            if (KindOf(position) == kExchangeKind)
                offered.push_back(position);
        for (const uint16_t position : offered)
            carried.Put(position, {});
        for (const auto& [position, item] : state.partnerItems)
            carried.Put(position, item);
    }
    carried.Receive(kind == kExchangeCompleted ? state.partnerGold : state.offeredGold);
    state.partnerItems.clear();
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
            Complete(client, own, kExchangeCompleted);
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
    // Her goods as they are left; a camp shop offers the same goods and never runs out.
    const std::vector<StallGood>& goods = owner == Other(client) ? state.otherStall : TradeState::kStallGoods;
    Bytes records;
    CByteWriter prices;
    for (const StallGood& good : goods)
    {
        const Bytes record = PlainItemRecord(good.serial, good.prototype, good.position, good.count);
        records.insert(records.end(), record.begin(), record.end());
        prices.U32(good.price);
    }
    CByteWriter items;
    items.U32(owner).U32(character).Zeros(36).Zeros(4).U8(0);
    items.U32(static_cast<uint32_t>(records.size())).U8(static_cast<uint8_t>(goods.size()));
    items.Bytes(records).Bytes(prices.Take());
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
}
} // namespace standin
