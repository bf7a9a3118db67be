#pragma once

// The field types that the records of the data tables share. A record is laid out exactly as in its file, and any bytes
// at all make a valid one: that is why a flag is a `uint8_t` and an enumeration may hold a value that has no name.

#include "common/base/Text.h"

#include <array>
#include <cstdint>
#include <string_view>

/// A text in a field of `kSize` bytes. The last byte counts as a terminator, whatever the file put there.
template <size_t kSize>
struct TextField
{
    std::array<char, kSize> bytes{};

    std::string_view View() const
    {
        const std::string_view field(bytes.data(), kSize - 1);
        return field.substr(0, field.find('\0'));
    }

    operator std::string_view() const { return View(); }

    /// Cuts a text that does not fit.
    void Assign(std::string_view text)
    {
        bytes = {};
        CopyText(bytes, text);
    }
};

/// Bytes that the client carries and never reads.
template <size_t kSize>
using UnusedBytes = std::array<uint8_t, kSize>;

/// Where an icon lies in its texture, in pixels.
struct IconRect
{
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t right = 0;
    uint16_t bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const IconRect&) const = default;
};

/// What an item or a skill asks of a character. 1 to 5 also name the five attributes of a character.
enum class RequirementKind : uint8_t
{
    None,
    Strength,
    Dexterity,
    Constitution,
    Intelligence,
    Wisdom,
    Level,
};

constexpr std::array<std::string_view, 7> kRequirementNames = {"NONE", "STR", "DEX", "CON", "INT", "WIS", "LEVEL"};

/// The text that tells how much of an attribute, strength to wisdom, an item asks for ("Needs %d strength").
constexpr int NeededAttributeText(RequirementKind attribute)
{
    constexpr int kStrengthText = 37;
    return kStrengthText + static_cast<int>(attribute) - static_cast<int>(RequirementKind::Strength);
}

/// A class mask has bit (class - 1) set for each class that it admits.
constexpr bool IsClassInMask(uint32_t mask, uint32_t classId)
{
    return classId >= 1 && classId <= 32 && (mask >> (classId - 1) & 1) != 0;
}
