#pragma once

// The player's options of "ClientOption.dat": one record of twelve little-endian 32-bit words, 48 bytes, no header.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

constexpr size_t kClientOptionsSize = 48;

// Bits of `ClientOptions::effectRelations`.
constexpr uint32_t kEffectsOwn = 0x1;
constexpr uint32_t kEffectsFriendly = 0x2;
constexpr uint32_t kEffectsNeutral = 0x4;
constexpr uint32_t kEffectsHostile = 0x8;

/// Bit 0 of `ClientOptions::appearance`: creatures show their extra appearance piece.
constexpr uint32_t kShowExtraPiece = 0x1;

struct ClientOptions
{
    int32_t tips = 1;                      ///< Word 0: a tip every tip interval while not 0.
    int32_t normalChat = 1;                ///< Word 1: chat lines of kinds 0 and 16 show only while not 0.
    uint32_t overlays = 15;                ///< Word 2: the overlays above creatures, bits 1, 2, 4 and 8.
    uint32_t effectRelations = 15;         ///< Word 3: kEffects bits.
    uint32_t statusEffectView = 255;       ///< Word 4: bits 0-3 the first switch, 4-7 the second, by relation class.
    uint32_t appearance = kShowExtraPiece; ///< Word 5.
    int32_t effectMute = 0;                ///< Word 6.
    int32_t ambienceMute = 0;              ///< Word 7.
    int32_t musicMute = 0;                 ///< Word 8.
    float effectVolume = 1.0f;             ///< Word 9, 0 to 1.
    float ambienceVolume = 1.0f;           ///< Word 10.
    float musicVolume = 1.0f;              ///< Word 11.

    bool operator==(const ClientOptions&) const = default;
};

/// Nothing unless the bytes hold at least one whole record; bytes beyond it are ignored.
std::optional<ClientOptions> ParseClientOptions(std::span<const uint8_t> bytes);
std::array<uint8_t, kClientOptionsSize> SerializeClientOptions(const ClientOptions& options);

/// Relation classes of the status-effect switches, in the order of their bits in word 4 and of the option window's
/// rows: the own character first, then enemies, neutral characters and allies.
enum class RelationClass : uint8_t
{
    Own = 0,
    Hostile = 1,
    Neutral = 2,
    Friendly = 3,
};

/// The class of another character by its relation to the own one (0 hostile, 1 neutral, 2 friendly); any other answer,
/// such as that of relation rules not yet ready, counts as the own class.
RelationClass RelationClassFromRelation(int32_t relation);

/// What the effect scripts of creatures are loaded with, derived from word 3.
struct EffectSwitches
{
    bool neutralAndHostile = false; ///< Both bits 4 and 8.
    bool friendlyAlso = false;      ///< Bit 2 again.
    bool own = false;               ///< The own character's respawn effects.
    bool friendly = false;          ///< Summoned creatures by relation: 2.
    bool neutral = false;           ///< 1.
    bool hostile = false;           ///< 0.

    bool operator==(const EffectSwitches&) const = default;
};

/// Whether a status effect's visuals show, by RelationClass, derived from word 4.
struct StatusEffectSwitches
{
    std::array<bool, 4> first{};
    std::array<bool, 4> second{};

    bool operator==(const StatusEffectSwitches&) const = default;
};

EffectSwitches DeriveEffectSwitches(uint32_t effectRelations);
StatusEffectSwitches DeriveStatusEffectSwitches(uint32_t statusEffectView);
