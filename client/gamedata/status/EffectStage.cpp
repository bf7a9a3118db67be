/*
 * Turns a record of the equipment stage into one of the effects stage. A table lists for each
 * status effect up to five rating changes, and a pass object applies those of the active effects
 * one by one to a copy of the record. Percentages are taken from the untouched original, while
 * shares of hit points and mana are only summed during the pass and applied after the last rule.
 * The rates are computed once all ratings are final.
 */
#include "client/gamedata/status/Scaling.h"
#include "client/gamedata/status/StatusRecord.h"

#include <algorithm>

namespace
{
using enum Attribute;

/// How a status effect of level v changes a rating, given the change's amount a.
enum class Op : uint8_t
{
    Nothing,
    Raise,         ///< By a x v.
    Lower,         ///< By a x v, but not below 0.
    Become,        ///< a x v.
    RaiseFixed,    ///< By a.
    BecomeFixed,   ///< a.
    PercentOrFlat, ///< By v per cent of the value before all effects, or by v itself if that is above 50.
    DamageShare,   ///< As PercentOrFlat, but always of the minimum damage.
    Step,          ///< By the v-th of `kSteps`.
    // Shares of the hit points or the mana, which are summed and applied last.
    Bonus,      ///< a x v.
    BonusFixed, ///< a.
    CutFixed,   ///< a.
};

using enum Op;

// The defaults matter: a rule with fewer than five changes is filled up with Nothing entries,
// which the pass skips, and an omitted amount of 1 makes the change equal to the effect's level.
struct Change
{
    Attribute rating = None;
    Op op = Nothing;
    float amount = 1;
};

using Changes = std::array<Change, 5>;

struct EffectRule
{
    uint8_t effect;
    Changes changes;
};

// Inclusive: level 50 on a rating of 400 adds 200, while level 51 adds a flat 51.
constexpr int kMaxPercentLevel = 50;
// Level 1 adds 20 and level 6 adds 270; higher levels stay at 270.
constexpr int kSteps[] = {20, 50, 90, 140, 200, 270};
constexpr int kMaxHitPointBonus = 15000;

// clang-format off
constexpr Changes kWeakened = {{{MinDamage, Lower, 4}, {MaxDamage, Lower, 4}, {HitRate, Lower}, {Armor, Lower},
                                {Evade, Lower, 0.25f}}};
// Effects 65 and 66 both use this list. With both active their shares add up to 0.1 of each pool.
constexpr Changes kPoolsRaised = {{{MaxHP, BonusFixed, 0.05f}, {MaxMP, BonusFixed, 0.05f}}};
constexpr Changes kPoolsCut = {{{MaxHP, CutFixed, 0.05f}, {MaxMP, CutFixed, 0.05f}}};

/// Applied in this order. An effect without a row changes no rating.
constexpr EffectRule kRules[] = {
    {1, {{{MinDamage, Raise, 2}, {MaxDamage, Raise, 2}, {HitRate, Raise}}}},
    {2, {{{Armor, Raise}, {Evade, Raise, 0.1f}, {HPRegen, Raise, 0.2f}}}},
    {3, {{{HitRate, Raise}, {MinDamage, Raise, 2}, {MaxDamage, Raise, 2}, {MPRegen, Raise, 0.2f}}}},
    {4, {{{HPRegen, Raise, 0.4f}, {MPRegen, Raise, 0.4f}}}},
    {5, {{{Speed, Raise, 2}}}},
    {6, {{{HPRegen, Raise, 0.4f}}}},
    {7, {{{Speed, BecomeFixed, 13}}}},
    {8, {{{Armor, Lower}}}},
    {9, {{{Speed, RaiseFixed, 50}, {HitRate, Raise, 0.5f}, {Evade, Lower, 0.1f}, {MagicResist, Raise, 0.1f}}}},
    {10, {{{Speed, RaiseFixed, 50}, {Armor, Raise, 0.5f}, {MagicResist, Raise, 0.1f}}}},
    {11, {{{Speed, Become, 10}}}},
    {13, {{{HitRate, Raise}, {MinDamage, Raise}, {MaxDamage, Raise}, {Armor, Raise, 0.5f}, {Evade, Raise, 0.25f}}}},
    {14, {{{MinDamage, Raise, 4}, {MaxDamage, Raise, 4}, {HitRate, Raise}}}},
    {15, {{{Armor, Raise, 2.5f}}}},
    {16, {{{Armor, Raise, 2.5f}}}},
    {18, {{{Block, Raise}}}},
    {21, {{{Speed, BecomeFixed, 13}, {CoolDown, BecomeFixed, 0}}}},
    {22, kWeakened},
    {23, kWeakened},
    {26, {{{Evade, BecomeFixed, 0}, {Block, BecomeFixed, 0}, {Armor, BecomeFixed, INT16_MAX},
           {MagicResist, BecomeFixed, INT16_MAX}}}},
    {30, {{{MinDamage, Lower, 4}, {MaxDamage, Lower, 4}, {HitRate, Lower}}}},
    {31, kWeakened},
    {32, {{{CoolDown, Raise, 2}}}},
    {35, {{{MinDamage, DamageShare}, {MaxDamage, DamageShare}}}},
    {36, {{{Armor, PercentOrFlat}}}},
    {37, {{{HitRate, PercentOrFlat}}}},
    {38, {{{Evade, PercentOrFlat}}}},
    {39, {{{MaxHP, PercentOrFlat}}}},
    {40, {{{MaxMP, PercentOrFlat}}}},
    {41, {{{HPRegen, PercentOrFlat}}}},
    {42, {{{MPRegen, PercentOrFlat}}}},
    {43, {{{Critical, PercentOrFlat}}}},
    {44, {{{Block, PercentOrFlat}}}},
    {45, {{{Speed, PercentOrFlat}}}},
    {46, {{{CoolDown, PercentOrFlat}}}},
    {47, {{{MagicPower, PercentOrFlat}}}},
    {48, {{{MagicResist, PercentOrFlat}}}},
    {49, {{{MaxHP, Bonus, 0.01f}}}},
    {50, {{{MaxMP, Bonus, 0.01f}}}},
    {53, {{{MaxHP, Bonus, 0.05f}}}},
    {54, {{{MaxMP, Bonus, 0.05f}}}},
    {58, {{{MinDamage, Step}, {MaxDamage, Step}}}},
    {59, {{{Armor, Step}}}},
    {60, {{{MaxHP, Raise, 150}}}},
    {63, {{{Armor, RaiseFixed, 30}, {Evade, RaiseFixed, 30}}}},
    {65, kPoolsRaised},
    {66, kPoolsRaised},
    {67, kPoolsCut},
    {68, kPoolsCut},
};
// clang-format on

struct PoolShares
{
    // Cut and bonus are kept apart because only the bonus has a limit.
    double cut = 0;
    double bonus = 0;
};

// Holds references to both records, so they must outlive it and be two different objects.
// `m_before` is the fixed basis for percentages, `m_out` the running result that later rules build
// on.
class CEffectPass
{
public:
    CEffectPass(const StatusRecord& before, StatusRecord& out) : m_before(before), m_out(out) {}

    // Needs a level of at least 1; the caller skips effects at level 0.
    void Apply(const Change& change, int level)
    {
        const Attribute rating = change.rating;
        const int32_t scaled = Scaled(level, change.amount);
        // Drops the fraction, which suits the whole amounts of RaiseFixed and BecomeFixed. A share
        // such as 0.05 would become 0 here, so the share cases read `change.amount` itself.
        const auto fixed = static_cast<int32_t>(change.amount);
        switch (change.op)
        {
        case Nothing:
            return;
        case Raise:
            return m_out.Add(rating, scaled);
        case Lower:
            // Taking the larger value first stops the result at 0: 100 lowered by 40 gives 60, but
            // 30 lowered by 40 gives 40 - 40 = 0.
            return m_out.Set(rating, std::max(m_out.Get(rating), scaled) - scaled);
        case Become:
            return m_out.Set(rating, scaled);
        case RaiseFixed:
            return m_out.Add(rating, fixed);
        case BecomeFixed:
            return m_out.Set(rating, fixed);
        case PercentOrFlat:
            return m_out.Add(rating, GetPercentOrFlat(rating, level));
        case DamageShare:
            // Both damage ratings rise by the same number. With a minimum of 205 and a maximum of
            // 300, level 10 adds 20 to each, not 30 to the maximum.
            return m_out.Add(rating, static_cast<uint16_t>(GetPercentOrFlat(MinDamage, level)));
        case Step:
            // Level 9 is limited to 6 and reads index 5. Level 0 would index before the table.
            return m_out.Add(rating, kSteps[std::min<size_t>(level, std::size(kSteps)) - 1]);
        case Bonus:
            SharesOf(rating).bonus += Times(level, change.amount);
            return;
        case BonusFixed:
            SharesOf(rating).bonus += change.amount;
            return;
        case CutFixed:
            SharesOf(rating).cut += change.amount;
            return;
        }
    }

    void ApplyShares(Attribute pool, int maxBonus)
    {
        // Read once, before either change, so that cut and bonus are shares of the same size. With
        // 1000 points, a cut and a bonus of 0.05 cancel out at 50 each; a bonus taken from the
        // reduced 950 would give only 47.
        const int32_t size = m_out.Get(pool);
        const auto bonus = static_cast<uint16_t>(TruncateToInt(size * SharesOf(pool).bonus));
        m_out.Add(pool, -TruncateToInt(size * SharesOf(pool).cut));
        m_out.AddCapped(pool, std::min<int>(bonus, maxBonus));
    }

private:
    // Whatever is not MaxHP lands in the mana shares, so the share operations may only be used
    // with MaxHP and MaxMP.
    PoolShares& SharesOf(Attribute pool) { return pool == MaxHP ? m_hitPoints : m_mana; }

    int32_t GetPercentOrFlat(Attribute rating, int level) const
    {
        // Uses the record before all effects, so percentages do not compound with changes that
        // earlier rules made.
        return level > kMaxPercentLevel ? level : TruncateToInt(Times(level, kOnePercent) * m_before.Get(rating));
    }

    const StatusRecord& m_before;
    StatusRecord& m_out;
    PoolShares m_hitPoints;
    PoolShares m_mana;
};
} // namespace

bool StatusRecord::ApplyEffects(const StatusEffectValues& levels, StatusRecord& out) const
{
    // Effects go on top of equipment exactly once; at another stage `out` is left untouched.
    if (stage != StatusStage::Equipment)
        return false;

    out = *this;
    CEffectPass pass(*this, out);
    // Order decides the result where a rule sets a value. Effect 11 overwrites the speed that
    // effects 5, 9 and 10 added, while the percentage of effect 45 still comes on top.
    for (const EffectRule& rule : kRules)
    {
        if (levels[rule.effect] == 0)
            continue;
        for (const Change& change : rule.changes)
            pass.Apply(change, levels[rule.effect]);
    }
    // Must follow the loop: the shares are complete only then, and they apply to pools that
    // effects 39, 40 and 60 may already have raised.
    pass.ApplyShares(MaxHP, kMaxHitPointBonus);
    pass.ApplyShares(MaxMP, UINT16_MAX);
    out.ComputeRates();
    out.stage = StatusStage::Effects;
    return true;
}
