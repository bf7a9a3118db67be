/*
 * Settles how creature a stands toward creature b by trying the rows of kRows in order. For a row
 * whose veto does not apply, Evaluate asks first the rule that holds in all modes, then the one
 * for the current mode. The first detail number other than 0 ends the search, and the row supplies
 * the answer. The result therefore depends on the order of the rows and of the tests within a
 * rule.
 */
#include "client/gamedata/relation/RelationRules.h"

#include "client/gamedata/relation/AttackSides.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"

#include <algorithm>

// A rule answers its detail number. The numbers only say which rule it was, so each appears once, in its rule.

namespace
{
using enum RelationKind;
using Detail = uint8_t;

constexpr Detail kNoMatch = 0;
// None has to stay the last mode, because its value sizes the rule arrays, and the order of the
// modes is the order of their columns in kRows.
constexpr size_t kModeCount = static_cast<size_t>(RelationMode::None);

constexpr uint8_t kDuelFlag = 0x1;
constexpr uint8_t kPartyDuelFlags = 0x6;

// Holds the two records by reference, so it must not outlive the call that received them.
struct Case
{
    const RelationRecord& a;
    const RelationRecord& b;
    RelationPair pair;
    RelationMode mode;

    bool SameNation() const { return a.nation == b.nation; }
    bool SameGuild() const { return a.guildId == b.guildId; }
    // A target of nation 0 is no foreigner to anyone, while an attacker of nation 0 finds every
    // target with a nation foreign.
    bool IsForeigner() const { return b.nation != 0 && !SameNation(); }
    bool InCalmArea() const { return a.inCalmArea || b.inCalmArea; }
    bool InPeaceMode() const { return a.peaceMode || b.peaceMode; }
    bool WithSiegeObject() const { return a.kind == SiegeObject || b.kind == SiegeObject; }
    bool TargetIs(std::initializer_list<RelationKind> kinds) const { return std::ranges::count(kinds, b.kind) != 0; }

    // Also true of a player who rides a siege weapon, since objectType then tells what is ridden.
    bool TargetIsCastleObject() const
    {
        return b.objectType == kCastleEmblemKind || b.objectType == kCastleGateKind || IsSiegeWeaponId(b.objectType);
    }

    // Vetoes both the hostile and the neutral row, so such a rider gets Friendly from a rule or
    // Neutral by falling through.
    bool RidesOutsideASiege() const
    {
        return (mode == RelationMode::Frontier || mode == RelationMode::BattleGround) && a.ridingValue != 0 &&
               (a.hasCastleObjectType || IsSiegeWeaponId(a.objectType));
    }
};

constexpr Detail If(bool condition, Detail detail)
{
    return condition ? detail : kNoMatch;
}

// Not the same as a flag other than 0: with 3, a creature is neither at war nor a bystander, and
// NeutralInGuildWar matches nothing for it.
bool IsAtWar(const RelationRecord& creature)
{
    return creature.warFlag == 1 || creature.warFlag == 2;
}

// Fills the modes without a rule of their own, as Evaluate calls the entry without a null test.
Detail Nothing(const Case&)
{
    return kNoMatch;
}

// Only takes the hostile row away; the later rows still choose between neutral and friendly. Peace
// mode on either side shields a player target, but not a monster.
bool IsNeverHostile(const Case& c)
{
    return c.b.hidden || (c.b.kind == Player && c.InPeaceMode()) || !CanSideAttack(c.a, c.b) || c.RidesOutsideASiege();
}

Detail HostileAnywhere(const Case& c)
{
    return (c.pair.targetFlags & kDuelFlag) != 0 ? 1 : If(c.b.nation == 0 && c.b.kind == Monster, 2);
}

// A calm area stops the hostility of guilds but not a duel between parties, whose flags are tested
// first.
Detail HostileAtHome(const Case& c)
{
    if (c.WithSiegeObject())
        return kNoMatch;
    return (c.pair.targetFlags & kPartyDuelFlags) != 0 ? 3 : If(!c.InCalmArea() && c.pair.guildsHostile, 4);
}

Detail HostileOnFrontier(const Case& c)
{
    if (c.WithSiegeObject() || c.InCalmArea())
        return kNoMatch;
    return c.IsForeigner() && c.TargetIs({Player, Npc, Monster}) ? 5 : If(c.pair.guildsHostile, 4);
}

// Siege objects of another guild are tested before the calm area, which therefore does not shield
// them. Players of another guild are hostile even within one nation.
Detail HostileInGuildWar(const Case& c)
{
    if (c.WithSiegeObject() && !c.SameGuild())
        return 5;
    if (c.InCalmArea())
        return kNoMatch;
    return c.pair.guildsHostile || (c.b.kind == Player && !c.SameGuild()) ? 4 : HostileOnFrontier(c);
}

Detail HostileOnBattleGround(const Case& c)
{
    if (c.SameNation())
        return kNoMatch;
    return c.b.nation != 0 ? If(c.TargetIs({Player, Monster, Structure}), 6) : If(c.b.kind == Structure, 7);
}

// The kind goes before the object type, so a player riding a siege weapon answers 8 and not 10.
Detail HostileInSiege(const Case& c)
{
    if (c.SameNation())
        return kNoMatch;
    if (c.TargetIs({Player, Monster}))
        return 8;
    return IsCastleStructureId(c.b.objectType) ? 9 : If(IsSiegeWeaponId(c.b.objectType), 10);
}

// Lets an own-nation Npc that is hidden pass on to the friendly rows instead of answering 21.
bool IsNeverNeutral(const Case& c)
{
    return (c.b.kind == Npc && c.b.nation != 0 && c.SameNation()) || c.RidesOutsideASiege();
}

// The comparison of identifiers keeps a hidden creature from being neutral to itself;
// FriendlyAnywhere then answers.
Detail NeutralAnywhere(const Case& c)
{
    if ((c.b.hidden && c.a.id != c.b.id) || (c.IsForeigner() && c.InPeaceMode()))
        return 21;
    return If(c.IsForeigner() && c.b.kind == Npc, 22);
}

Detail NeutralOnFrontier(const Case& c)
{
    if (c.SameNation())
        return kNoMatch;
    return c.b.kind == Structure ? 31 : If(c.TargetIsCastleObject(), 32);
}

// A bystander sees those at war as neutral and judges the rest by the frontier rule. For a
// fighter, members of the same guild fall through to the friendly row.
Detail NeutralInGuildWar(const Case& c)
{
    if (c.a.warFlag == 0)
        return IsAtWar(c.b) ? 29 : NeutralOnFrontier(c);
    if (!IsAtWar(c.a))
        return kNoMatch;
    if (c.a.inCalmArea && c.pair.guildsHostile)
        return 26;
    return c.b.warFlag == 0 ? 27 : If(!c.SameGuild() && IsAtWar(c.b), 28);
}

Detail NeutralOnBattleGround(const Case& c)
{
    return If(!c.SameNation() && c.TargetIsCastleObject(), 33);
}

Detail NeutralInSiege(const Case& c)
{
    return If(!c.SameNation() && c.b.kind == Structure, 34);
}

// Party and guild 0 mean none, so they are ruled out before comparing; otherwise all creatures
// without a guild would be friends.
Detail FriendlyAnywhere(const Case& c)
{
    if (c.a.partyId != 0 && c.a.partyId == c.b.partyId)
        return 41;
    return c.a.guildId != 0 && c.SameGuild() ? 42 : If(c.a.id == c.b.id, 43);
}

/// Creatures of the own nation answer `detail`, and its objects the next number.
Detail Compatriot(const Case& c, Detail detail, bool isFriendlyObject)
{
    if (!c.SameNation())
        return kNoMatch;
    // On the frontier, for example, a player of the own nation answers 45 and its castle gate 46.
    return c.TargetIs({Player, Npc, Monster, Structure}) ? detail : If(isFriendlyObject, detail + 1);
}

Detail FriendlyOnFrontier(const Case& c)
{
    return Compatriot(c, 45, c.TargetIsCastleObject());
}

Detail FriendlyInGuildWar(const Case& c)
{
    return c.a.warFlag == 0 ? FriendlyOnFrontier(c) : If(IsAtWar(c.a) && c.SameGuild(), 44);
}

Detail FriendlyOnBattleGround(const Case& c)
{
    return Compatriot(c, 47, c.TargetIsCastleObject());
}

Detail FriendlyInSiege(const Case& c)
{
    const uint16_t type = c.b.objectType;
    return Compatriot(c, 49, IsSiegeWeaponId(type) || IsCastleStructureId(type) || IsCastleSpecialObjectId(type));
}

// Tried last, and the only rule by which a fellow countryman outside party and guild becomes
// friendly in Homeland.
Detail FriendlyByDefault(const Case& c)
{
    return c.SameNation() && c.TargetIs({Player, Npc}) ? 61 : If(c.b.nation == 0 && c.b.kind == Npc, 62);
}

struct Row
{
    using Rule = Detail (*)(const Case&);

    // A null isSkipped means that the row is always tried; the rule pointers must not be null.
    Relation result;
    bool (*isSkipped)(const Case&);
    Rule inEveryMode;
    std::array<Rule, kModeCount> byMode;
};

// Hostile comes first so that a duel outweighs a shared party or guild.
constexpr Row kRows[] = {
    {Relation::Hostile,
     IsNeverHostile,
     HostileAnywhere,
     {HostileAtHome, HostileInGuildWar, HostileOnFrontier, HostileOnBattleGround, HostileInSiege}},
    {Relation::Neutral,
     IsNeverNeutral,
     NeutralAnywhere,
     {Nothing, NeutralInGuildWar, NeutralOnFrontier, NeutralOnBattleGround, NeutralInSiege}},
    {Relation::Friendly,
     nullptr,
     FriendlyAnywhere,
     {Nothing, FriendlyInGuildWar, FriendlyOnFrontier, FriendlyOnBattleGround, FriendlyInSiege}},
    {Relation::Friendly, nullptr, FriendlyByDefault, {Nothing, Nothing, Nothing, Nothing, Nothing}},
};
} // namespace

Relation CRelationRules::RuleResult(size_t row)
{
    return row < std::size(kRows) ? kRows[row].result : Relation::Neutral;
}

Relation CRelationRules::Evaluate(const RelationRecord& a, const RelationRecord& b, RelationPair pair,
                                  uint8_t& detail) const
{
    // Also keeps None, which would index one past the end, away from byMode.
    if (!m_initialised || m_mode >= RelationMode::None)
        return Relation::NotReady;

    const Case question{a, b, pair, m_mode};
    for (size_t index = 0; index < std::size(kRows); ++index)
    {
        const Row& row = kRows[index];
        if (row.isSkipped && row.isSkipped(question))
            continue;

        Detail match = row.inEveryMode(question);
        if (match == kNoMatch)
            match = row.byMode[static_cast<size_t>(m_mode)](question);
        if (match != kNoMatch)
        {
            detail = match;
            return RuleResult(index);
        }
    }
    return Relation::Neutral;
}
