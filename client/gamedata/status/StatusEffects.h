#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kStatusEffectCount = 77;

/// One value for each status effect, by its number.
using StatusEffectValues = std::array<uint16_t, kStatusEffectCount>;

/// Which status effects a creature is under. A number above 127 is never set.
class CEnchantFlags
{
public:
    static constexpr size_t kWordCount = 4;

    void Set(uint8_t effect) { m_words[WordOf(effect)] |= BitOf(effect); }
    void Reset(uint8_t effect) { m_words[WordOf(effect)] &= ~BitOf(effect); }
    bool IsSet(uint8_t effect) const { return (m_words[WordOf(effect)] & BitOf(effect)) != 0; }
    void Clear() { m_words = {}; }

    /// As packets carry them, lowest first.
    std::array<uint32_t, kWordCount>& Words() { return m_words; }
    const std::array<uint32_t, kWordCount>& Words() const { return m_words; }

    bool operator==(const CEnchantFlags&) const = default;

private:
    static constexpr size_t WordOf(uint8_t effect) { return effect / 32 % kWordCount; }
    static constexpr uint32_t BitOf(uint8_t effect) { return effect < 32 * kWordCount ? 1u << effect % 32 : 0; }

    std::array<uint32_t, kWordCount> m_words{};
};
