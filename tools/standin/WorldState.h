#pragma once

// What the stand-in's game server knows of the world around the character: where the character stands, the pulse of
// the broadcasts, and the creatures it shows: another player and a few wandering wolves.

#include "common/base/Bytes.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace standin
{
struct WorldCreature
{
    uint32_t id = 0;
    CVector3 position{}; ///< Metres.
    float heading = 0;   ///< Radians; the wolves turn as they wander.
    static constexpr uint16_t kMaxHitPoints = 120;
    uint16_t hitPoints = kMaxHitPoints;
    uint32_t respawnPulses = 0; ///< A killed wolf leaves the view, and comes back after so many pulses.
    /// A wolf that the character has struck fights him while he stands by it; it forgets him once he walks off or
    /// falls.
    bool roused = false;
    /// Where a wolf comes back after it was killed, facing as it first did: the start of its round.
    CVector3 home{};
    float homeHeading = 0;

    /// A wolf that starts its round at its home.
    static WorldCreature AtHome(uint32_t id, const CVector3& home, float heading)
    {
        return {.id = id, .position = home, .heading = heading, .home = home, .homeHeading = heading};
    }
};

/// An item that the character login hands the character: its prototype, its count and its item position word, and for
/// a piece of equipment what its record adds to the plain one (as `CarriedItem::details`; empty for a new piece).
struct StagedItem
{
    uint16_t prototype = 0;
    uint8_t count = 1;
    uint16_t position = 0;
    Bytes details;

    bool operator==(const StagedItem&) const = default;
};

/// What the world keeps of a character while another one of the account is in it.
struct LeftCharacter
{
    CVector3 place{};
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
    uint64_t experience = 0;
};

struct WorldState
{
    /// The sample village, around which every sample zone lies, where a character enters the world for the first time.
    static constexpr CVector3 kVillage{1418.0f, 10.0f, 1418.0f};
    /// The character's place in metres.
    CVector3 own = kVillage;
    /// The character in the world, or the last one that was; 0 before the first entry.
    uint32_t characterId = 0;
    /// Whether a request that names this character is one that the client may make: a client acts only for the
    /// character that it logged in with, never for another one.
    bool IsOwn(uint32_t character) const { return characterId != 0 && character == characterId; }
    /// The character's level and class, which the character login gives; with the attributes they make its maxima.
    uint8_t ownLevel = 1;
    uint16_t ownClass = 1;
    /// What the character login gives the character, up to its maxima (so the full bars by default); 0 enters it dead.
    static constexpr uint16_t kFull = UINT16_MAX;
    uint16_t ownHitPoints = kFull;
    uint16_t ownMana = kFull;
    /// What the kills and the quests have awarded; the login and a respawn give it back.
    uint64_t ownExperience = 0;
    /// The characters that have been in the world and left it for another one, by their ids.
    std::map<uint32_t, LeftCharacter> leftCharacters;
    /// The character's unplaced points and five attributes, which the character login gives and a raise or a
    /// redistribution changes.
    uint16_t ownUnspentPoints = 0;
    std::array<uint16_t, 5> ownAttributes{};
    /// The character's swings so far; every fourth is a critical hit.
    uint32_t swings = 0;
    /// Every attack request dealt with, the ones refused to a dead character too: once it counts all that a client
    /// sent, every reply and bite that they bring is on its way.
    uint32_t attackRequests = 0;
    /// The chants that the character has switched on, by skill: the status effect that each lays on it, the mana that
    /// it draws at every turn of its upkeep, and the time at which it runs out by itself.
    struct Chant
    {
        uint8_t effect = 0;
        uint16_t upkeep = 0;
        std::chrono::steady_clock::time_point end{};
    };
    std::map<uint16_t, Chant> ownChants;
    /// The skills that the character login may give, each at grade 0 and level 1: a fighter's heavy blow, which a book
    /// teaches and no class lists. A character gets those of its own class, as many as its level has points for.
    std::vector<uint16_t> learnedSkills{0x8102};
    /// Items that the character login lays into the inventory, and items that it leaves waiting in the temporary
    /// inventory because the inventory had no room for them. None unless a test stages them.
    std::vector<StagedItem> inventoryItems;
    std::vector<StagedItem> waitingItems;
    /// The character login names no character, which makes the client enter as its own test character.
    bool namelessEntry = false;
    /// The character login marks the character as an administrator's, who enters in the administrators' body.
    bool administratorEntry = false;
    uint8_t zone = 1;
    uint32_t pulse = 0;
    /// The error that the next character login or zone move answers with, once.
    uint16_t nextError = 0;
    /// The height that puts another player's feet on the village ground (9.99 m there): the client stands the players
    /// it is told about 0.15 m above the height they come with, in tenths of a metre, and leaves them there.
    static constexpr float kOtherPlayerHeight = 9.8f;
    /// Another player, who stands a few steps away.
    static constexpr uint16_t kOtherMaxHitPoints = 300;
    WorldCreature other{
        .id = 6001, .position = {1421.0f, kOtherPlayerHeight, 1416.0f}, .hitPoints = kOtherMaxHitPoints};
    /// She duels the character; her hit points then count, and the duel ends before they run out.
    bool duel = false;
    static constexpr const char* kOtherName = "Maren";
    /// When not 0, the passers-by walk into the view and out of it again, every so many pulses.
    uint32_t passingPulses = 0;
    static constexpr const char* kPasserName = "Tamsin";
    WorldCreature passer{
        .id = 6002, .position = {1414.0f, kOtherPlayerHeight, 1421.0f}, .hitPoints = kOtherMaxHitPoints};
    std::array<WorldCreature, 2> passingWolves{{
        {.id = 0x80040001, .position = {1411.0f, 10.0f, 1428.0f}},
        {.id = 0x80050003, .position = {1428.0f, 10.0f, 1411.0f}},
    }};
    /// The character's maximum hit points and mana, by the formula that the client computes them with from the class,
    /// the level and the attributes.
    uint16_t OwnMaxHitPoints() const;
    uint16_t OwnMaxMana() const;
    /// Its hit points and mana come back whole, as a respawn gives them.
    void RestoreOwnVitals();
    /// One turn of the natural regeneration: a living character below its maxima gets back what the client's status
    /// computation gives it as its regeneration, up to the maxima. False when nothing changed.
    bool RegenerateOwnVitals();
    /// Makes that character the one in the world. Another one than the last brings its own place, bars and
    /// experience: where and as it left the world, or for its first entry the village, full bars (as far as its maxima
    /// go) and none; the last one's are kept for its return. The first entry keeps what was staged before it.
    void EnterAs(uint32_t id);
    bool PassersInView() const { return passingPulses != 0 && pulse / passingPulses % 2 == 1; }
    /// How many pulses a killed wolf stays away.
    uint32_t wolfRespawnPulses = 40;
    /// Grey wolves and a cub (monster prototypes 1 and 3). Each walks a circle about 8 m across, which keeps 5 m
    /// and more from the villagers and from Maren, so that their names do not run into each other, and 2 m and more
    /// from the houses and what stands by them, since the client draws a wolf wherever it is told it stands: the
    /// second one's passes the inn's front.
    std::array<WorldCreature, 3> wolves{{
        WorldCreature::AtHome(0x80010001, {1435.0f, 10.0f, 1421.0f}, 0.0f),
        WorldCreature::AtHome(0x80020001, {1405.0f, 10.0f, 1427.0f}, 2.0f),
        WorldCreature::AtHome(0x80030003, {1425.0f, 10.0f, 1405.0f}, 4.0f),
    }};
    /// A killed wolf whose time away is over waits to come back while the character stands closer than this to its
    /// home, so that it never comes back beside him.
    static constexpr float kWolfReturnClearance = 10.0f;
    /// A wolf closer than this to the character stands and faces him, so that it can be fought.
    static constexpr float kWolfEngageReach = 5.0f;
    /// Whether the character has struck since the world's last turn: a roused wolf only bites by itself in a turn in
    /// which its blows have not already brought its bites.
    bool struckThisTurn = false;
};
} // namespace standin
