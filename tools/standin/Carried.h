#pragma once

// The items that the stand-in has handed the character, by the item position word where the client keeps them, so that
// a use can be answered with the count that is left. A feature that hands the character an item records it here.

#include <cstdint>
#include <map>

namespace standin
{
class CServer;

struct CarriedItem
{
    uint16_t prototype = 0;
    uint8_t count = 0;
};

struct CarriedItems
{
    std::map<uint16_t, CarriedItem> byPosition;
};

/// The item now lies at that position, with that count; a count of 0 takes it away.
void Carry(CServer& server, uint16_t position, CarriedItem item);
} // namespace standin
