#pragma once

#include <cstdint>

/// Advances `counter` to the next value that is not a key of `inUse`. 0 is never given out: it stands for none.
template <typename Map>
uint32_t NextFreeIdentifier(uint32_t& counter, const Map& inUse)
{
    do
        ++counter;
    while (counter == 0 || inUse.contains(counter));
    return counter;
}
