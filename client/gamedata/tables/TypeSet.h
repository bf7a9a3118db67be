#pragma once

#include "client/gamedata/tables/ItemType.h"

#include <initializer_list>

/// A constant set of item types, written by their numbers so that a row of a rule table stays on one line.
class CTypeSet
{
public:
    constexpr CTypeSet(std::initializer_list<uint8_t> types)
    {
        for (const uint8_t type : types)
            Insert(type);
    }

    /// The same by name.
    static constexpr CTypeSet Of(std::initializer_list<ItemType> types)
    {
        CTypeSet set{};
        for (const ItemType type : types)
            set.Insert(static_cast<unsigned>(type));
        return set;
    }

    /// Both ends included.
    static constexpr CTypeSet Range(uint8_t first, uint8_t last)
    {
        CTypeSet set{};
        for (unsigned type = first; type <= last; ++type)
            set.Insert(type);
        return set;
    }

    constexpr CTypeSet operator|(CTypeSet other) const
    {
        for (size_t i = 0; i < m_words.size(); ++i)
            other.m_words[i] |= m_words[i];
        return other;
    }

    constexpr bool Contains(ItemType type) const
    {
        const auto number = static_cast<unsigned>(type);
        return (m_words[number / kWordBits] >> number % kWordBits & 1) != 0;
    }

private:
    static constexpr unsigned kWordBits = 32;

    constexpr void Insert(unsigned type) { m_words[type / kWordBits] |= 1u << type % kWordBits; }

    std::array<uint32_t, 256 / kWordBits> m_words{};
};
