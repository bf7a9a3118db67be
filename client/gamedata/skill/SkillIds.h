#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kLevelsPerGrade = 6;

/// How far a skill has been learned, or how strongly it is used.
struct SkillStep
{
    uint8_t grade = 0;
    uint8_t level = 0;

    static constexpr SkillStep At(int index)
    {
        return {static_cast<uint8_t>(index / kLevelsPerGrade), static_cast<uint8_t>(index % kLevelsPerGrade)};
    }

    constexpr int Index() const { return grade * kLevelsPerGrade + level; }
    bool operator==(const SkillStep&) const = default;
};

constexpr uint16_t kFirstAbilityId = 0x1000;
constexpr uint16_t kSocialActionId = 0x1013;
/// The first abilities each have a value.
constexpr size_t kAbilityValueCount = 48;

/// An ability's identifier less the first.
enum class Ability : uint8_t
{
    ExtraPanel = 2,
    MountSpeed = 4,
    PendingItemTime = 5,
    Regeneration = 12,
    Luck = 15,
    ItemLevel = 16,
    FirstToggle = 33,
    SecondToggle = 34,
};

/// A skill that every character has, and the better one that an ability puts in its place.
struct ToggleSkill
{
    uint16_t plainId;
    uint16_t improvedId;
    Ability ability; ///< Its value is the better skill's grade plus one.
};

constexpr ToggleSkill kToggleSkills[] = {
    {0x9E01, 0x9E03, Ability::FirstToggle},
    {0x9E02, 0x9E04, Ability::SecondToggle},
};

constexpr bool IsClassSkillId(uint16_t id)
{
    return id >= 0x8000;
}

constexpr bool IsAbilityId(uint16_t id)
{
    return id >= kFirstAbilityId && id <= 0x1FFF;
}

/// The skill identifiers of the social actions.
constexpr uint16_t kFirstEmoteId = 0x4001;
constexpr uint16_t kLastEmoteId = 0x4FFF;

constexpr bool IsEmoteId(uint16_t id)
{
    return id >= kFirstEmoteId && id <= kLastEmoteId;
}
