#pragma once

// What the stand-in's game server remembers of the character's trades: the purse as its shops see it, the marks, the
// storage behind its code, the gold offered in an exchange and the own stall's title.

#include <cstdint>
#include <string>

namespace standin
{
struct TradeState
{
    uint32_t gold = 5000; ///< As the character login gives it.
    uint32_t marks = 1000;
    uint32_t storedGold = 0;
    uint32_t offeredGold = 0;
    int tabs = 1;
    std::string code; ///< Empty until the player sets one.
    uint64_t nextSerial = 0x5100000000;
    uint8_t nextCell = 0;
    std::string stallTitle;
};
} // namespace standin
