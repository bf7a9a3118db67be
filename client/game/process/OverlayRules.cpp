/*
 * Turns plain values about a creature or object into what its overlay shows: a colour, an icon
 * number, a bar fill, a label or a yes or no. The functions keep no state between calls, and those
 * that return an optional use an empty one for "draw nothing". Most are chains of early returns,
 * so the order of the tests is the order of precedence. RankTier's result is the tier that
 * RankIcon takes.
 */
#include "client/game/process/OverlayRules.h"

#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gui/text/TextTable.h"

#include <algorithm>
#include <array>

namespace
{
// The highest fame of each tier; above the last is tier 10.
constexpr std::array<uint32_t, 9> kTierLimits = {2000, 10000, 25000, 50000, 75000, 100000, 150000, 250000, 500000};
// The value that HitPointFill gives for a full bar.
constexpr int kBarWidth = 68;

namespace MonsterColour
{
constexpr uint32_t kNoPrototype = 0xFFFF9ACE;
constexpr uint32_t kPurple = 0xFFFF00FF;
constexpr uint32_t kCyan = 0xFF00D2FF;
constexpr uint32_t kEven = 0xC8FFF24C;
constexpr uint32_t kAbove = 0xFFFFB742;
constexpr uint32_t kFarAbove = 0xFFFF4646;
constexpr uint32_t kBelow = 0xFF46C846;
constexpr uint32_t kFarBelow = 0xFFA4A4A4;
} // namespace MonsterColour
} // namespace

// The search finds the first limit that is not below the fame, so a limit belongs to its own tier:
// 2000 is tier 1, 2001 is tier 2, and 500001 runs off the end to tier 10. Zero is taken out first,
// since the search would put it in tier 1.
int RankTier(uint32_t fame)
{
    if (fame == 0)
        return 0;
    const auto tier = std::lower_bound(kTierLimits.begin(), kTierLimits.end(), fame);
    return static_cast<int>(tier - kTierLimits.begin()) + 1;
}

// Each group has ten icons in a row: 0 to 9, 10 to 19 and 20 to 29. The tier's upper end is not
// checked, so a tier of 11 in group 1 would give the first icon of group 2.
std::optional<int> RankIcon(int group, int tier)
{
    if (tier <= 0)
        return std::nullopt;
    switch (group)
    {
    case 1:
        return tier - 1;
    case 2:
        return tier + 9;
    case 3:
        return tier + 19;
    default:
        return std::nullopt;
    }
}

// Hostility outranks party, and party outranks guild. A guild member outside war time, when a
// mercenary is involved, is white even if the relation is neutral, because the grey test comes
// later.
uint32_t PlayerNameColour(const PlayerColourInput& input)
{
    switch (input.relation)
    {
    case Relation::Hostile:
        return OverlayColour::kRed;
    default:
        break;
    }
    if (input.sameParty)
        return OverlayColour::kParty;
    if (input.sameGuild)
        return input.warTime || !input.anyMercenary ? OverlayColour::kGuild : OverlayColour::kWhite;
    return input.relation == Relation::Neutral ? OverlayColour::kGrey : OverlayColour::kWhite;
}

// Type and level count only for a hostile monster; a neutral one of type 13 is still given grey.
std::optional<uint32_t> MonsterNameColour(Relation relation, std::optional<int> prototypeType, int levelDifference)
{
    if (relation == Relation::Neutral)
        return OverlayColour::kGrey;
    if (relation != Relation::Hostile)
        return OverlayColour::kWhite;
    if (!prototypeType)
        return MonsterColour::kNoPrototype;
    // The listed types fix the colour whatever the level difference.
    switch (*prototypeType)
    {
    case 5:
    case 12:
        return OverlayColour::kRed;
    case 9:
        return MonsterColour::kPurple;
    case 10:
        return MonsterColour::kCyan;
    case 13:
        return std::nullopt;
    default:
        break;
    }
    if (levelDifference == 0)
        return MonsterColour::kEven;
    if (levelDifference >= 1 && levelDifference <= 3)
        return MonsterColour::kAbove;
    if (levelDifference > 3)
        return MonsterColour::kFarAbove;
    // Only negative differences get here: -1 and -2 are below, -3 and less far below.
    if (levelDifference >= -2)
        return MonsterColour::kBelow;
    return MonsterColour::kFarBelow;
}

std::optional<int> HitPointFill(uint32_t current, uint32_t maximum)
{
    if (maximum == 0)
        return std::nullopt;
    // The product is taken in 64 bits because 68 times a large hit-point value overflows 32. The
    // division rounds down: 50 of 200 gives 17, and 1 of 100 gives 0.
    const uint64_t fill = uint64_t{kBarWidth} * std::min(current, maximum) / maximum;
    return static_cast<int>(fill);
}

bool IsNameVisible(OverlayKind kind, int nameMode, bool pickedOrMarked)
{
    if (pickedOrMarked)
        return true;
    if (kind == OverlayKind::Player)
        return nameMode == 0 || nameMode == 1;
    // Hostile creatures, objects and NPCs share this rule.
    return nameMode == 0 || nameMode == 2;
}

bool HostileOverlayShowsName(int optionBits, bool playerWithTargetFlags, Relation relation)
{
    constexpr int kNeutralBit = 4;
    constexpr int kHostileBit = 8;
    // With only bit 3 set, a hostile creature shows its name and a neutral one does not, unless
    // the target flags apply.
    if ((optionBits & (kNeutralBit | kHostileBit)) == (kNeutralBit | kHostileBit) || playerWithTargetFlags)
        return true;
    switch (relation)
    {
    case Relation::Hostile:
        return (optionBits & kHostileBit) != 0;
    case Relation::Neutral:
        return (optionBits & kNeutralBit) != 0;
    default:
        return true;
    }
}

// Each state spans six upgrade steps, and for the emblem each state spans six substates of six
// steps. With kind 1000, step 2 and state 1 the result is 1008; for an emblem with substate 3 it
// is 1056. Steps of 6 or more would run into the next block.
uint16_t ObjectPrototypeId(uint16_t kind, uint8_t upgradeStep, uint8_t state, uint8_t subState)
{
    if (kind == kCastleEmblemKind)
        return static_cast<uint16_t>(kind + upgradeStep + 6 * (subState + 6 * state));
    return static_cast<uint16_t>(kind + upgradeStep + 6 * state);
}

std::optional<std::string> ObjectLabelText(const ObjectLabelInput& input)
{
    // Row numbers in the text table; the order of the arguments passed with each must match its
    // text.
    enum Text
    {
        kGuildObject = 2641,
        kOwnedObject = 2642,
        kCampGuildObject = 2643,
        kFreeObject = 2644,
        kOpened = 3465,
        kClosed = 3466,
        kCommanded = 4070,
        kOwnersObject = 4081,
    };
    const std::string& p = input.prototypeName;
    const std::string& g = input.guildName;
    const std::string& c = input.campName;
    const auto guildOrCamp = [&](Text guildText) -> std::optional<std::string> {
        // A guild whose name is empty gives no label at all, whereas an empty camp name falls back
        // to the bare prototype name.
        if (input.hasGuild)
            return g.empty() ? std::nullopt : std::optional(FormatTableText(guildText, g, p));
        return c.empty() ? p : FormatTableText(kOwnedObject, c, p);
    };
    switch (input.kind)
    {
    case kCastleEmblemKind:
        return guildOrCamp(kGuildObject);
    case kCastleFacilityKind:
        return guildOrCamp(kOwnedObject);
    case kCastleGateKind:
        // Without a camp the guild is not looked at; with both, both names must be there.
        if (!input.hasCamp)
            return p;
        if (!input.hasGuild)
            return c.empty() ? p : FormatTableText(kOwnedObject, c, p);
        if (c.empty() || g.empty())
            return std::nullopt;
        return FormatTableText(kCampGuildObject, c, p, g);
    case kCampKind:
    case kMiningCampKind:
    case kCampShopKind:
    case kFirstWorldWeaponKind:
    case kSecondWorldWeaponKind: {
        std::optional<std::string> text;
        if (!input.hasGuild)
            text = FormatTableText(kFreeObject, p);
        else if (!g.empty())
            text = FormatTableText(kGuildObject, g, p);
        // The text is still empty here when the guild has no name, and then no suffix may be
        // added.
        if (text && (input.kind == kFirstWorldWeaponKind || input.kind == kSecondWorldWeaponKind))
        {
            if (input.subState == 1)
                *text += TableText(kOpened);
            else if (input.subState == 3)
                *text += TableText(kClosed);
        }
        return text;
    }
    case kCastleObjectKind:
        return p;
    case kCastleTowerKind:
    case kShortCastleWeaponKind:
    case kLongCastleWeaponKind:
        // Unlike the siege weapons below, these keep their label when the owner's name is empty.
        return input.ownerExists ? FormatTableText(kOwnersObject, input.ownerName, p) : p;
    case kShortSiegeWeaponKind:
    case kLongSiegeWeaponKind:
    case kDropShipKind:
        if (!input.ownerExists)
            return FormatTableText(kFreeObject, p);
        if (input.ownerName.empty())
            return std::nullopt;
        return FormatTableText(kCommanded, input.ownerName, p);
    default:
        return std::nullopt;
    }
}
