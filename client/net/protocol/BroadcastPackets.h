#pragma once

// The pulses in which the server describes the players, monsters and ground items in view. A creature's delta holds
// only the fields that changed; a full record is a delta against nothing.

#include "client/net/protocol/FieldItemPackets.h"
#include "client/net/protocol/Reply.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

constexpr size_t kBroadcastEquipmentCount = 16;

struct BroadcastGuild
{
    uint32_t id = 0; ///< May carry `kGuildPendingFlag`.
    uint8_t state = 0;
};

struct BroadcastStanding
{
    uint32_t fame = 0;
    uint32_t mileage = 0;
};

struct BroadcastLook
{
    uint8_t hair = 0;
    uint8_t face = 0;
    uint8_t nation = 0;
    uint8_t race = 0;
    uint8_t sex = 0; ///< 1 or 2, as in `CharacterProfile`.
    bool peaceMode = false;
    uint8_t weaponSet = 0;
    bool riding = false;
};

struct BroadcastWarFlags
{
    uint8_t second = 0;
    uint8_t first = 0;
};

struct PlayerDelta
{
    CreatureId id = 0;
    bool changed = false;
    std::array<std::optional<uint16_t>, kBroadcastEquipmentCount> equipment{}; ///< Item prototypes by part.
    std::optional<std::string> name{};
    std::optional<std::string> stallTitle{};
    std::optional<BroadcastGuild> guild{};
    std::optional<uint32_t> partyId{};
    std::optional<BroadcastStanding> standing{};
    std::optional<BroadcastLook> look{};
    std::optional<uint8_t> classId{};
    std::optional<uint8_t> level{};
    StatusEffectWords statusEffects{};
    std::optional<CVector3> position{}; ///< Metres.
    std::optional<uint16_t> hitPoints{};
    std::optional<uint16_t> equipmentGrades{}; ///< Four marks of four bits.
    std::optional<BroadcastWarFlags> warFlags{};
    std::optional<uint8_t> grade{};
};

struct MonsterDelta
{
    CreatureId id = 0;
    bool changed = false;
    StatusEffectWords statusEffects{};
    std::optional<CVector3> position{}; ///< Metres.
    std::optional<uint16_t> hitPoints{};
};

enum class BroadcastKind : uint8_t
{
    Full = 0,
    Delta = 2,
    LastDelta = 3, ///< Creatures that the pulse did not mention are gone.
};

/// A record that is cut short, or of a creature that is neither player nor monster, ends the lists; the records before
/// it count.
struct CharBroadcastReply
{
    uint32_t pulse = 0;
    BroadcastKind kind{};
    bool aboutCreatures = false; ///< Otherwise the packet leaves the pulse alone.
    std::vector<PlayerDelta> players{};
    std::vector<MonsterDelta> monsters{};
    std::vector<FieldItemRecord> fieldItems{};
};
Reply<CharBroadcastReply> ReadCharBroadcast(PacketBytes packet);
