// The game server's trades: NPC shops sell and buy back, repair and take marks and tokens; the storage keeps gold and
// tabs behind a code; another player, the one who stands near the village square, exchanges and keeps a stall.
//
//     exchange   proposing to the other player opens the window at once; she offers five draughts and 300 gold, and
//                locks and accepts whenever the player does; once both have accepted, the exchange completes
//     stall      her stall lists a crate and three draughts, and what is bought from it is gone from it; the
//                player's own stall takes whatever is listed
//
// Prices are the client's own (ShopPrices.h), of the items as the item table makes them and as the character carries
// them. What the character carries and its purse are the carried model's.

#include "client/gamedata/item/ShopPrices.h"
#include "client/net/protocol/StoragePackets.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/Carried.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Server.h"
#include "tools/standin/TradeState.h"
#include "tools/standin/WorldState.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin
{
namespace
{
constexpr uint32_t kPartnerGold = 300;
/// No castle of the stand-in's taxes a trade or a repair: the castle record that it sends has every rate at 0, and it
/// takes no change of a rate. Nor does the character have a trade percentage.
constexpr uint32_t kTaxPercent = 0;
constexpr uint32_t kTradePercent = 0;
constexpr size_t kTitleSize = 32;
/// The owner, the item move, the price and the sub-command, which the reply repeats before the buyer.
constexpr size_t kRegisterEchoSize = 18;
constexpr uint8_t kInventoryKind = CCarried::kInventoryKind;
constexpr uint8_t kExchangeKind = CCarried::kExchangeKind;
constexpr uint8_t kStorageKind = CCarried::kStorageKind;
constexpr uint8_t kStallKind = 10;
/// The sub-command of the stall register reply that tells a sale.
constexpr uint8_t kStallSold = 1;
constexpr uint8_t kExchangeCompleted = 5;
constexpr std::array<uint32_t, 4> kTabPrices = {0, 100000, 1000000, 5000000};
constexpr uint16_t kNotEnough = 2;
constexpr uint16_t kNotBought = 4;
constexpr uint16_t kNoRoom = 6;
constexpr uint16_t kNoTokens = 7;
constexpr uint16_t kPurseFull = 8;
constexpr uint16_t kWrongCode = 3;
/// Goods that the stall no longer has: no text.
constexpr uint16_t kSoldOut = 9;
// The repair replies' errors.
constexpr uint16_t kCannotRepair = 2;
constexpr uint16_t kRepairTooDear = 10;
constexpr uint16_t kNeedsNoRepair = 11;
constexpr uint16_t kNothingToRepair = 12;
/// The equipment slots that a repair of everything mends; the sixteenth is not among them.
constexpr size_t kRepairedSlots = 15;

enum TradeKind : uint8_t
{
    kBuy = 0,
    kBuyForMarks = 1,
    kSell = 2,
    kBuyByRecord = 3,
    kBuyForTokens = 4,
};

uint8_t KindOf(uint16_t position)
{
    return CCarried::KindOf(position);
}

uint32_t Own(CConnection& client)
{
    return client.Server().State<WorldState>().characterId;
}

/// A client trades, exchanges and keeps a stall only for the character that it logged in with.
bool IsOwn(CConnection& client, uint32_t character)
{
    return client.Server().State<WorldState>().IsOwn(character);
}

uint32_t Other(CConnection& client)
{
    return client.Server().State<WorldState>().other.id;
}

/// What a trade asks: a purchase from a shop or a stall, or a sale.
struct Trade
{
    uint32_t partner = 0;
    uint8_t kind = 0;
    uint16_t prototype = 0;
    uint16_t source = 0;
    uint16_t payment = 0;
    uint8_t count = 1;
    ByteView record; ///< The rolled goods, for a purchase by record.
};

/// How a trade was settled: the error of the reply, the token item paid with, the item sold, how many of either
/// went, and the item bought.
struct Settlement
{
    uint16_t error = 0;
    uint16_t paid = 0;
    uint16_t sold = 0;
    uint8_t count = 0;
    CarriedItem bought;
};

/// The other player's goods at that place of her stall, or null.
StallGood* FindStallGood(std::vector<StallGood>& goods, uint16_t position)
{
    const auto found = std::ranges::find(goods, position, &StallGood::position);
    return found == goods.end() ? nullptr : &*found;
}

/// An item that a purchase hands over at its place: as the item table makes it, or without a table a plain one.
CarriedItem NewGoods(const CItemTable& table, uint16_t prototype, uint16_t place, uint8_t count)
{
    const std::unique_ptr<CItem> item = table.Make(prototype, place, count);
    return item ? CarriedItemOf(item->ToRecord()) : CarriedItem{.prototype = prototype, .count = count};
}

/// Units of goods: as many as asked of goods that stack, else one.
uint8_t UnitsOf(const ItemInfo& info, uint8_t count)
{
    return info.IsStackable() ? count : 1;
}

/// The shop takes the item, or that many of a stack, and pays what its window offered.
Settlement Sell(CServer& server, const Trade& trade)
{
    CCarried& carried = server.State<CCarried>();
    const std::unique_ptr<CItem> item = server.ItemTable().Read(carried.RecordAt(trade.source));
    if (!item || item->GetInfo().sellable == 0)
        return {.error = kNotBought};
    const bool stack = item->GetInfo().IsStackable();
    const uint8_t units = stack ? std::min(trade.count, item->GetNumOrDurability()) : uint8_t{1};
    const uint64_t value = ShopSaleValue(*item, units, kTradePercent);
    if (value > std::numeric_limits<uint32_t>::max() - carried.Gold())
        return {.error = kPurseFull};
    carried.Receive(static_cast<uint32_t>(value));
    if (stack)
        carried.Take(trade.source, units);
    else
        carried.Put(trade.source, {});
    return {.sold = trade.source, .count = units};
}

/// A purchase from an NPC's shop, at the price that its window shows: for gold, for marks or for tokens.
Settlement BuyFromShop(CServer& server, const Trade& trade, uint16_t place)
{
    CCarried& carried = server.State<CCarried>();
    TradeState& state = server.State<TradeState>();
    const CItemTable& table = server.ItemTable();
    std::unique_ptr<CItem> goods =
        trade.kind == kBuyByRecord ? table.Read(trade.record) : table.Make(trade.prototype, place, trade.count);
    if (!goods || goods->GetPrototypeID() != trade.prototype)
        return {.error = kNotBought};
    const ItemInfo& info = goods->GetInfo();
    const uint8_t units = UnitsOf(info, trade.count);
    Settlement settled;
    switch (trade.kind)
    {
    case kBuyForMarks: {
        const uint64_t price = uint64_t{info.secondCurrencyPrice} * units;
        if (price > state.marks)
            return {.error = kNotEnough};
        state.marks -= static_cast<uint32_t>(price);
        break;
    }
    case kBuyForTokens: {
        // The shop window names the token in the first position word.
        const uint16_t token = trade.payment != 0 ? trade.payment : trade.source;
        const CarriedItem* held = carried.At(token);
        if (!held || ShopTokenId(info) == 0 || held->prototype != ShopTokenId(info) || held->count < units)
            return {.error = kNoTokens};
        carried.Take(token, units);
        settled.paid = token;
        settled.count = units;
        break;
    }
    default:
        if (!carried.Pay(static_cast<uint32_t>(
                std::min<uint64_t>(uint64_t{ShopGoldPrice(*goods, kTradePercent, kTaxPercent)} * units,
                                   std::numeric_limits<uint32_t>::max()))))
            return {.error = kNotEnough};
        break;
    }
    if (info.IsStackable())
        goods->SetNumOrDurability(units);
    goods->SetCurrentPos(ItemPos{place});
    settled.bought = CarriedItemOf(goods->ToRecord());
    return settled;
}

/// A purchase from a stall at the price that its owner asks: the other player's, whose goods run out, or a camp
/// shop's, whose goods never do.
Settlement BuyFromStall(CServer& server, const Trade& trade, uint16_t place, bool herStall)
{
    TradeState& state = server.State<TradeState>();
    std::vector<StallGood> campGoods = TradeState::kStallGoods;
    const StallGood* good = FindStallGood(herStall ? state.otherStall : campGoods, trade.source);
    if (!good || good->count < trade.count)
        return {.error = kSoldOut};
    if (!server.State<CCarried>().Pay(good->price * trade.count))
        return {.error = kNotEnough};
    return {.bought = NewGoods(server.ItemTable(), good->prototype, place, trade.count)};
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
    StallGood* good = FindStallGood(state.otherStall, trade.source);
    if (!good)
        return;
    const uint32_t price = good->price;
    good->count = static_cast<uint8_t>(good->count - trade.count);
    if (good->count == 0)
        std::erase_if(state.otherStall, [](const StallGood& item) { return item.count == 0; });
    CByteWriter out;
    out.U32(Own(client)).U32(trade.partner).U16(trade.source).U16(place).U8(trade.count).U32(price).U8(kStallSold);
    out.FixedText(OwnName(server), kCharacterNameSize);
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
    if (!in.Ok() || !IsOwn(client, character))
        return;

    const Trade trade{.partner = partner,
                      .kind = kind,
                      .prototype = prototype,
                      .source = source,
                      .payment = payment,
                      .count = count,
                      .record = record};
    // A stall names the place that the bought item takes, free or a stack of the same item with room; an NPC's shop
    // leaves it to the server, which fills such a stack first, as the client looks for room.
    const ItemInfo* info = server.ItemTable().Find(prototype);
    const uint8_t units = info ? UnitsOf(*info, count) : count;
    const bool targetTakesIt =
        KindOf(target) == kInventoryKind &&
        (!carried.At(target) || carried.HasStackRoom(server.ItemTable(), target, prototype, units));
    const std::optional<uint16_t> place =
        targetTakesIt ? std::optional(target) : carried.InventoryPlaceFor(server.ItemTable(), prototype, units);
    const bool fromStall = kind != kSell && KindOf(source) == kStallKind;
    Settlement settled;
    if (kind == kSell)
        settled = Sell(server, trade);
    else if (!place)
        settled.error = kNoRoom;
    else if (fromStall)
        settled = BuyFromStall(server, trade, *place, partner == Other(client));
    else
        settled = BuyFromShop(server, trade, *place);
    Bytes bought;
    if (settled.error == 0 && kind != kSell)
    {
        // Onto a stack, the record that goes out is the whole stack, which takes the old one's place in the client.
        if (const CarriedItem* stack = carried.At(*place))
            settled.bought.count = static_cast<uint8_t>(std::min(0xFF, stack->count + settled.bought.count));
        bought = carried.NewItemAt(*place, std::move(settled.bought));
    }
    CByteWriter out;
    out.U32(character).U32(partner).U32(carried.Gold()).U32(state.marks).U16(settled.paid);
    out.U16(static_cast<uint16_t>(bought.size())).U16(settled.sold).U8(settled.count).Bytes(bought);
    client.Send({.command = Command::CharTradeItem, .body = out.Take(), .error = settled.error});
    if (settled.error == 0 && fromStall && partner == Other(client))
        SellFromStall(client, trade, *place);
}

/// What mending the item at the position costs, with the taxes that the client adds; 0 when it needs no mending.
uint64_t RepairCostAt(CServer& server, uint16_t position)
{
    const std::unique_ptr<CItem> item = server.ItemTable().Read(server.State<CCarried>().RecordAt(position));
    return item ? RepairTotal(WornRepairPrice(*item), kTaxPercent, kTaxPercent) : 0;
}

/// The item at the position as good as new.
void Mend(CCarried& carried, const CItemTable& table, uint16_t position)
{
    const std::unique_ptr<CItem> item = table.Read(carried.RecordAt(position));
    if (!item)
        return;
    item->SetNumOrDurability(item->GetMaxNumOrDurability());
    carried.Put(position, CarriedItemOf(item->ToRecord()));
}

/// Mends one item for what its repair price was asked, as long as the purse keeps at least one piece.
void AnswerRepair(CConnection& client, const Request& request)
{
    CServer& server = client.Server();
    CCarried& carried = server.State<CCarried>();
    CByteReader in = request.Reader();
    // The NPC, and four bytes that nothing fills, before the item's position.
    in.Skip(8);
    const uint16_t position = in.U16();
    if (!in.Ok())
        return;
    const std::unique_ptr<CItem> item = server.ItemTable().Read(carried.RecordAt(position));
    const uint64_t price = RepairCostAt(server, position);
    const bool mendable = item && item->GetInfo().IsEquipment() && !item->GetInfo().IsStackable();
    const uint16_t error = !mendable                 ? kCannotRepair
                           : price == 0              ? kNeedsNoRepair
                           : carried.Gold() <= price ? kRepairTooDear
                                                     : 0;
    if (error == 0)
    {
        carried.Pay(static_cast<uint32_t>(price));
        Mend(carried, server.ItemTable(), position);
    }
    CByteWriter out;
    out.U32(Own(client)).U32(error == 0 ? static_cast<uint32_t>(price) : 0).U16(position);
    client.Send({.command = Command::CharRepairItem, .body = out.Take(), .error = error});
}

/// Mends everything worn for the sum of the repair prices that the shop window asked, as long as the purse keeps at
/// least one piece.
void AnswerRepairAll(CConnection& client, const Request& /*request*/)
{
    CServer& server = client.Server();
    CCarried& carried = server.State<CCarried>();
    std::vector<uint16_t> worn;
    uint64_t price = 0;
    for (size_t slot = 0; slot < kRepairedSlots; ++slot)
    {
        const auto position = static_cast<uint16_t>(CCarried::kEquipmentKind | slot << 4);
        if (const uint64_t cost = RepairCostAt(server, position); cost != 0)
        {
            worn.push_back(position);
            price += cost;
        }
    }
    const uint16_t error = worn.empty() ? kNothingToRepair : carried.Gold() <= price ? kRepairTooDear : 0;
    if (error == 0)
    {
        carried.Pay(static_cast<uint32_t>(price));
        for (const uint16_t position : worn)
            Mend(carried, server.ItemTable(), position);
    }
    CByteWriter out;
    out.U32(Own(client)).U32(error == 0 ? static_cast<uint32_t>(price) : 0);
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
    if (!in.Ok() || !IsOwn(client, character))
        return;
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
    const std::string first = in.FixedText(kStoragePasswordSize);
    const std::string second = in.FixedText(kStoragePasswordSize);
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
    if (!in.Ok() || !IsOwn(client, own))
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
    if (!in.Ok() || !IsOwn(client, character))
        return;
    client.Server().State<TradeState>().stallTitle = title;
    CByteWriter out;
    out.U32(character).FixedText(title, kTitleSize);
    client.Send({.command = Command::CharStallOpen, .body = out.Take()});
}

void AnswerStallRegister(CConnection& client, const Request& request)
{
    CByteReader in = request.Reader();
    if (CByteReader character = request.Reader(); !IsOwn(client, character.U32()))
        return;
    CByteWriter out;
    // The command comes back as it went, so that a camp shop's listing reads as one.
    out.Bytes(in.Bytes(kRegisterEchoSize)).Zeros(kCharacterNameSize);
    if (in.Ok())
        client.Send({.command = Command::CharStallRegisterItem, .body = out.Take()});
}

void AnswerStallEnter(CConnection& client, const Request& request)
{
    TradeState& state = client.Server().State<TradeState>();
    CByteReader in = request.Reader();
    const uint32_t character = in.U32();
    const uint32_t owner = in.U32();
    if (!in.Ok() || !IsOwn(client, character))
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
    responders.Add(Service::Game, Command::CharRepairItem, AnswerRepair);
    responders.Add(Service::Game, Command::CharRepairAllItem, AnswerRepairAll);
    responders.Add(Service::Game, Command::CharTransferGold, AnswerTransferGold);
    responders.Add(Service::Game, Command::CharDepositCmd, AnswerDeposit);
    responders.Add(Service::Game, Command::CharExchangeCmd, AnswerExchange);
    responders.Add(Service::Game, Command::CharStallOpen, AnswerStallOpen);
    responders.Add(Service::Game, Command::CharStallRegisterItem, AnswerStallRegister);
    responders.Add(Service::Game, Command::CharStallEnter, AnswerStallEnter);
}
} // namespace standin
