#pragma once

#include "client/gamedata/tables/RecordFields.h"
#include "client/net/protocol/CharacterRecords.h"

constexpr size_t kCharacterAttributeCount = 5;
/// What every attribute starts at. The formulas count only what lies above it.
constexpr int kAttributeFloor = 20;

constexpr bool IsCharacterAttribute(RequirementKind kind)
{
    return kind >= RequirementKind::Strength && kind <= RequirementKind::Wisdom;
}

/// A character's five attributes: STR, DEX, CON, INT, WIS.
struct AttributeSet
{
    std::array<int16_t, kCharacterAttributeCount> values{};

    static constexpr AttributeSet From(const BaseAttributes& base)
    {
        const auto value = [](uint16_t attribute) { return static_cast<int16_t>(attribute); };
        return {{value(base.strength), value(base.dexterity), value(base.constitution), value(base.intelligence),
                 value(base.wisdom)}};
    }

    // A kind that is no attribute reads as 0 and cannot be raised.
    constexpr int Get(RequirementKind kind) const { return IsCharacterAttribute(kind) ? values[IndexOf(kind)] : 0; }

    constexpr int GetAboveFloor(RequirementKind kind) const
    {
        return IsCharacterAttribute(kind) ? static_cast<int16_t>(Get(kind) - kAttributeFloor) : 0;
    }

    constexpr void Raise(RequirementKind kind, int amount)
    {
        if (IsCharacterAttribute(kind))
            values[IndexOf(kind)] = static_cast<int16_t>(Get(kind) + amount);
    }

    bool operator==(const AttributeSet&) const = default;

private:
    static constexpr size_t IndexOf(RequirementKind kind) { return static_cast<size_t>(kind) - 1; }
};
