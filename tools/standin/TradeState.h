#pragma once

// What the stand-in's game server remembers of the character's trades, beside what it carries: the marks, the storage
// behind its code, the gold offered in an exchange and what the other player offers, the own stall's title and the
// goods left in the other player's stall.

#include "tools/standin/Carried.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace standin
{
/// Goods in the other player's stall: where they lie in it (container kind 10), what, how many and the price of one.
struct StallGood
{
    uint16_t position = 0;
    uint16_t prototype = 0;
    uint8_t count = 0;
    uint32_t price = 0;
    uint64_t serial = 0;
};

struct TradeState
{
    uint32_t marks = 1000;
    uint32_t storedGold = 0;
    uint32_t offeredGold = 0;
    uint32_t partnerGold = 0; ///< What the other player offers in the running exchange.
    /// Her goods in the running exchange, by their place on her side.
    std::vector<std::pair<uint16_t, CarriedItem>> partnerItems;
    int tabs = 1;
    std::string code; ///< Empty until the player sets one.
    std::string stallTitle;
    /// A crate and three draughts, side by side in the first line of a stall.
    static inline const std::vector<StallGood> kStallGoods{
        {.position = 0x000A, .prototype = 3704, .count = 1, .price = 250, .serial = 0x5400000001},
        {.position = 0x002A, .prototype = 3001, .count = 3, .price = 12, .serial = 0x5400000002},
    };
    /// What is left in her stall.
    std::vector<StallGood> otherStall = kStallGoods;
};
} // namespace standin
