#pragma once

// What the stand-in's game server knows of the world around the character: where the character stands, the pulse of
// the broadcasts, and the creatures it shows: another player and a few wandering wolves.

#include "common/base/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string>

namespace standin
{
struct WorldCreature
{
    uint32_t id = 0;
    CVector3 position{}; ///< Metres.
    float heading = 0;   ///< Radians; the wolves turn as they wander.
    static constexpr uint16_t kMaxHitPoints = 120;
    static constexpr uint32_t kRespawnPulses = 40;
    uint16_t hitPoints = kMaxHitPoints;
    uint32_t respawnPulses = 0; ///< A killed wolf leaves the view, and comes back after so many pulses.
};

struct WorldState
{
    /// The character's place in metres; the sample village, around which every sample zone lies.
    CVector3 own{1418.0f, 10.0f, 1418.0f};
    uint32_t characterId = 0;
    /// What the character login gives the character; 0 enters it dead.
    static constexpr uint16_t kOwnMaxHitPoints = 400;
    uint16_t ownHitPoints = kOwnMaxHitPoints;
    /// The character's gold, which the character login gives and the guild safe changes.
    uint32_t ownGold = 5000;
    /// The character's unplaced points and five attributes, which the character login gives and a raise or a
    /// redistribution changes.
    uint16_t ownUnspentPoints = 0;
    std::array<uint16_t, 5> ownAttributes{};
    /// The character's swings so far; every fourth is a critical hit.
    uint32_t swings = 0;
    /// The character login names no character, which makes the client enter as its own test character.
    bool namelessEntry = false;
    uint8_t zone = 1;
    uint32_t pulse = 0;
    /// The error that the next character login or zone move answers with, once.
    uint16_t nextError = 0;
    /// Another player, who stands a few steps away.
    WorldCreature other{.id = 6001, .position = {1421.0f, 10.0f, 1416.0f}};
    static constexpr const char* kOtherName = "Maren";
    /// Grey wolves and a cub (monster prototypes 1 and 3).
    std::array<WorldCreature, 3> wolves{{
        {.id = 0x80010001, .position = {1430.0f, 10.0f, 1425.0f}, .heading = 0.0f},
        {.id = 0x80020001, .position = {1405.0f, 10.0f, 1430.0f}, .heading = 2.0f},
        {.id = 0x80030003, .position = {1425.0f, 10.0f, 1405.0f}, .heading = 4.0f},
    }};
};
} // namespace standin
