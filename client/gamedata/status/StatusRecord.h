#pragma once

#include <cstdint>

/// How far the computation of a status record has come.
enum class StatusStage : uint8_t
{
    None,
    Base,
    Equipment,
    Effects,
};

/// A creature's ratings and the percentages that follow from them. Every monster record ends with one, so the layout
/// is that of the monster table's file.
struct StatusRecord
{
    int32_t minDamage = 0;
    int32_t maxDamage = 0;
    int16_t armor = 0;
    int16_t hitRate = 0;
    int16_t evade = 0;
    uint16_t maxHP = 0;
    int16_t hpRegen = 0;
    uint16_t maxMP = 0;
    int16_t mpRegen = 0;
    int16_t critical = 0;
    int16_t block = 0;
    int16_t speed = 0;
    int16_t coolDown = 0;
    uint16_t skillPoint = 0;
    int16_t magicPower = 0;
    int16_t magicResist = 0;
    int32_t luckChance = 0;
    int16_t frost = 0;
    int16_t fire = 0;
    int16_t electro = 0;
    int16_t darkness = 0;

    float armorRate = 0;
    float criticalFactor = 0;
    float criticalRate = 0;
    float blockRate = 0;
    float speedRate = 0;
    float coolDownRate = 0;
    float magicResistRate = 0;
    float luckRate = 0;
    float levelFactor = 0;

    uint8_t comboCount = 0;
    StatusStage stage = StatusStage::None;
    uint16_t padding = 0;

    bool operator==(const StatusRecord&) const = default;
};

static_assert(sizeof(StatusRecord) == 88);
