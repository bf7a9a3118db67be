/*
 * Numbers the ratings and provides arrays indexed by those numbers, with a list for looping and a
 * name for each. The enumerator's value is the position everywhere, so the enum, the count and the
 * names must change together.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// The ratings that an item can raise.
enum class Attribute : uint8_t
{
    None,
    MinDamage,
    MaxDamage,
    Armor,
    HitRate,
    Evade,
    MaxHP,
    HPRegen,
    MaxMP,
    MPRegen,
    Critical,
    Block,
    Speed,
    MagicPower,
    MagicResist,
    LuckChance,
    CoolDown,
    SkillPoint,
    Frost,
    Fire,
    Electro,
    Darkness,
};

// One more than Darkness, the last enumerator. ItemInfo stores this many 16-bit values, so a
// change also breaks its size check.
constexpr size_t kAttributeCount = 22;

/// One value for each attribute.
template <class T>
struct PerAttribute
{
    std::array<T, kAttributeCount> values{};

    // The index isn't checked; a number cast from data must be below kAttributeCount.
    constexpr T& operator[](Attribute attribute) { return values[static_cast<size_t>(attribute)]; }
    constexpr const T& operator[](Attribute attribute) const { return values[static_cast<size_t>(attribute)]; }
    bool operator==(const PerAttribute&) const = default;
};

using AttributeValues = PerAttribute<int16_t>;

// Includes None, at position 0.
constexpr std::array<Attribute, kAttributeCount> kAllAttributes = [] {
    std::array<Attribute, kAttributeCount> all{};
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<Attribute>(i);
    return all;
}();

// Matched by position only: a name missing in the middle would shift those after it.
constexpr PerAttribute<std::string_view> kAttributeNames = {
    {"None",     "MinDamage",  "MaxDamage", "Armor", "HitRate", "Evade",      "MaxHP",       "HPRegen",
     "MaxMP",    "MPRegen",    "Critical",  "Block", "Speed",   "MagicPower", "MagicResist", "LuckChance",
     "CoolDown", "SkillPoint", "Frost",     "Fire",  "Electro", "Darkness"}};
