#pragma once

#include "client/net/protocol/ReplyReader.h"

#include <functional>
#include <optional>
#include <type_traits>

/// Walks the mask of a record that carries only some of its fields, one bit for each field from the lowest up.
class CFieldMask
{
public:
    explicit CFieldMask(uint32_t bits) : m_bits(bits) {}

    bool Any() const { return m_bits != 0; }

    /// Whether the next field is present.
    bool Next() { return (std::exchange(m_bits, m_bits >> 1) & 1) != 0; }

    /// The next field, if present. `read` is a function that takes the reader, or a member of it.
    template <typename Read>
    std::optional<std::invoke_result_t<Read, CReplyReader&>> Next(CReplyReader& in, Read read)
    {
        if (!Next())
            return std::nullopt;
        return std::invoke(read, in);
    }

    StatusEffectWords NextStatusEffects(CReplyReader& in)
    {
        StatusEffectWords words;
        for (auto& word : words)
            word = Next(in, &CReplyReader::U32);
        return words;
    }

private:
    uint32_t m_bits;
};
