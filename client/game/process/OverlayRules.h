#pragma once

#include "client/gamedata/relation/RelationRules.h"

#include <cstdint>
#include <optional>
#include <string>

/// The rules by which the world's overlays tell friend from foe: the colours of names, the rank icons and the
/// hit-point bar.
namespace OverlayColour
{
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGrey = 0xFF949694;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kParty = 0xFF80FF00;
constexpr uint32_t kGuild = 0xFFFFCC00;
constexpr uint32_t kQuest = 0xFF00FF00;
} // namespace OverlayColour

/// The tier of a fame value, 0 for none and 1 to 10.
int RankTier(uint32_t fame);

/// The icon of a tier in a rank group (1 to 3); nothing for tier 0 or another group.
std::optional<int> RankIcon(int group, int tier);

/// The name colour of a player or a summoned creature.
struct PlayerColourInput
{
    Relation relation = Relation::Neutral;
    bool sameParty = false;
    bool sameGuild = false;
    bool warTime = false;
    bool anyMercenary = false; ///< The own creature or this one has a mercenary byte.
};
uint32_t PlayerNameColour(const PlayerColourInput& input);

/// The name colour of a monster; nothing for one whose type draws no label (13). `prototypeType` is nothing for a
/// monster without a prototype.
std::optional<uint32_t> MonsterNameColour(Relation relation, std::optional<int> prototypeType, int levelDifference);

/// The fill of the 68-pixel hit-point bar; nothing for a maximum of 0. More than the maximum fills the bar.
std::optional<int> HitPointFill(uint32_t current, uint32_t maximum);

/// Which overlay a creature gets, as it is chosen for the name display modes.
enum class OverlayKind
{
    Player,
    Hostile,
    Object,
    Npc,
};

/// Mode 0 shows every name, 1 players only, 2 other creatures only, 3 none; a picked or marked creature always shows.
bool IsNameVisible(OverlayKind kind, int nameMode, bool pickedOrMarked);

/// Whether the hostile overlay shows the name and bar: with option bits 2 and 3 both set, for a player that the
/// character control holds target flags for, for relation 0 with bit 3, relation 1 with bit 2, and any other relation.
bool HostileOverlayShowsName(int optionBits, bool playerWithTargetFlags, Relation relation);

/// The monster prototype that shows a castle or camp object in its upgrade step and state.
uint16_t ObjectPrototypeId(uint16_t kind, uint8_t upgradeStep, uint8_t state, uint8_t subState);

/// What the label of a castle or camp object is made of; a name counts only when it is not empty.
struct ObjectLabelInput
{
    uint16_t kind = 0;
    uint8_t subState = 0;
    std::string prototypeName; ///< P
    bool hasGuild = false;
    std::string guildName; ///< G
    bool hasCamp = false;
    std::string campName; ///< C
    bool ownerExists = false;
    std::string ownerName;
};
/// Nothing for an object without a label.
std::optional<std::string> ObjectLabelText(const ObjectLabelInput& input);
