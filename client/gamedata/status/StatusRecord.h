#pragma once

#include "client/gamedata/status/AttributeSet.h"
#include "client/gamedata/status/StatusEffects.h"
#include "client/gamedata/tables/Attribute.h"

struct Loadout;
struct LoadoutBonuses;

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
///
/// The formulas mirror the server's: constants are single precision, products double precision, and every result is cut
/// toward zero. Each stage returns false and writes nothing unless this record is in the stage before it.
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

    /// From the class, the level and the attributes alone. Leaves the element resistances as they are.
    bool ComputeBase(const AttributeSet& attributes, uint16_t level, uint8_t classId);
    /// Adds equipment, item sets and passive skills. Set pieces raise `currentStats`.
    bool ApplyEquipment(const Loadout& loadout, AttributeSet& currentStats, StatusRecord& out,
                        LoadoutBonuses& bonuses) const;
    bool ApplyEffects(const StatusEffectValues& levels, StatusRecord& out) const;
    /// The percentages, from the ratings.
    void ComputeRates();

    int32_t Get(Attribute rating) const;
    /// A 16-bit rating keeps the low bits.
    void Set(Attribute rating, int32_t value);
    void Add(Attribute rating, int32_t amount) { Set(rating, static_cast<int32_t>(int64_t{Get(rating)} + amount)); }
    /// For hit points and mana: adds the low 16 bits of `amount`, and stops at 65535.
    void AddCapped(Attribute pool, int32_t amount);

    bool operator==(const StatusRecord&) const = default;
};

static_assert(sizeof(StatusRecord) == 88);
