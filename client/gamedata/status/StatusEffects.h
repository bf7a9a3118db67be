#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// The status effects that a creature's broadcast, the own status and the per-frame pass know by number.
constexpr size_t kStatusEffectCount = 77;

/// The status effects that the client treats by number.
namespace StatusEffect
{
constexpr uint8_t Slow = 7;
constexpr uint8_t Blaze = 9;
constexpr uint8_t Charging = 10;
constexpr uint8_t Concealed = 11;
constexpr uint8_t Hold = 19; ///< Blocks moving, as Stun does.
constexpr uint8_t Stun = 20;
constexpr uint8_t Frozen = 21;    ///< Slows motions, charges and cool-downs to half speed.
constexpr uint8_t Protected = 24; ///< A player under it is passed over where a search skips protected players.
constexpr uint8_t Hidden = 25;    ///< Not a target, and uses no skills; blocks every attached effect.
constexpr uint8_t Stone = 26;
constexpr uint8_t Level100 = 69;
constexpr uint8_t HealthWarning = 70; ///< The world shows the player as at no health.
} // namespace StatusEffect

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
