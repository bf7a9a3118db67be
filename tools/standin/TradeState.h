#pragma once

// What the stand-in's game server remembers of the character's trades: the purse as its shops see it, the marks, the
// storage behind its code, the gold offered in an exchange, the own stall's title and where the items lie.

#include <cstdint>
#include <map>
#include <string>

namespace standin
{
struct TradeState
{
    uint32_t gold = 5000; ///< As the character login gives it.
    uint32_t marks = 1000;
    uint32_t storedGold = 0;
    uint32_t offeredGold = 0;
    uint32_t partnerGold = 0; ///< What the other player offers in the running exchange.
    int tabs = 1;
    std::string code; ///< Empty until the player sets one.
    uint64_t nextSerial = 0x5100000000;
    uint8_t nextCell = 0;
    std::string stallTitle;
    /// The prototypes of the items that the stand-in has seen placed, by item position word, in every container: a
    /// purchase takes a place in the inventory that none of them covers.
    std::map<uint16_t, uint16_t> placed;
    bool stagedItemsPlaced = false;
};
} // namespace standin
