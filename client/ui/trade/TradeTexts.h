#pragma once

// The texts that more than one of the windows that buy, sell, offer and keep items show: the NPC shop, the camp shop,
// the stall, the exchange and the storage, and the inventory as it repairs and splits. A text that one window alone
// shows stays with that window.

namespace trade
{
/// "There is no room in your inventory."
constexpr int kNoRoomText = 13;
/// "This item cannot be sold."
constexpr int kNotSellableText = 135;
/// "This item cannot be traded."; also the stall's refusal of an item that it cannot offer.
constexpr int kNotTradableText = 136;
/// A part of a stack that lies apart from it cannot be offered.
constexpr int kSplitStackText = 139;
/// The question of a repair, with its price: of everything worn at the NPC shop, of one item in the inventory.
constexpr int kRepairAllText = 161;
/// "You do not have enough gold." for a cost that the purse cannot meet: a repair that costs as much as it holds, or
/// more, and an exchange of the item slot window that costs more than it holds.
constexpr int kTooLittleGoldText = 162;
/// The question of how many of a stack to take out of it.
constexpr int kHowManyToTakeText = 170;
/// "You do not have enough gold."
constexpr int kNotEnoughGoldText = 252;
/// The question of how many of a stack to buy.
constexpr int kHowManyToBuyText = 254;
/// The question of a purchase, with the price in thousands.
constexpr int kBuyForText = 255;
/// An item that lies in a quick slot cannot be sold.
constexpr int kInQuickSlotText = 257;
/// "You are trading already.": an exchange asked for, or asked of a player, while one is open.
constexpr int kExchangeOpenText = 352;
/// The storage's refusal of a purse that holds less than its fee of 20 gold a level, by the client or the server.
constexpr int kStorageFeeText = 401;
/// "That name is not allowed.": the refusal of the name of a stall or of a camp's shop.
constexpr int kNameRefusedText = 570;
/// The question of the price at which an item is offered.
constexpr int kAskPriceText = 590;
/// A purchase that the purse cannot pay: another player's stack, a tab of the storage.
constexpr int kTooDearText = 614;
/// "A skill cannot be sold."
constexpr int kSkillNotSellableText = 2755;
/// "Owner" and "Customers": the captions of the stall's and the camp shop's two lists.
constexpr int kOwnerText = 2211;
constexpr int kCustomersText = 2212;
/// The same question while a camp's shop is open, with the shop's name and the price in thousands.
constexpr int kCampRepairText = 2999;
/// An offered price out of range, with the largest price in thousands.
constexpr int kPriceRangeText = 3484;
} // namespace trade
