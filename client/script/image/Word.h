#pragma once

// The words of a script's code and data are little-endian and lie at any alignment.

#include "client/script/Signature.h"

#include <cstring>

namespace script
{

inline uint32_t LoadWord(const uint8_t* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline void StoreWord(uint8_t* bytes, uint32_t word)
{
    std::memcpy(bytes, &word, sizeof word);
}

constexpr bool WordFits(uint32_t offset, size_t areaSize)
{
    return uint64_t{offset} + kWordSize <= areaSize;
}

} // namespace script
