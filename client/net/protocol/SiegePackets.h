#pragma once

// Siege weapons, and the broadcast of everything that stands in a siege. Positions are in metres.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <optional>

constexpr size_t kSiegeSeatCount = 10;

struct CharSiegeArmsCreateReply
{
    CreatureId objectId = 0;
    CreatureId ownerId = 0;
    uint16_t baseKind = 0; ///< The monster prototype of stage 0, step 0.
    uint8_t nation = 0;
    uint32_t hitPoints = 0;
    uint8_t stage = 0;
    uint8_t upgradeStep = 0;
    CVector3 position{};
};
Reply<CharSiegeArmsCreateReply> ReadCharSiegeArmsCreate(PacketBytes packet);

enum class SiegeArmsCommand : uint8_t
{
    Built = 2,
    Confirm = 3,
    Board = 4,
    Leave = 5,
    Repair = 6,
    Repaired = 7,
    Dismantle = 8,
    Destroyed = 10,
};

bool SendCharSiegeArmsCmd(CRequestSink& link, CreatureId characterId, CreatureId objectId, SiegeArmsCommand command);

struct CharSiegeArmsCmdReply
{
    CreatureId characterId = 0; ///< Who boards or leaves.
    CreatureId objectId = 0;
    uint32_t value = 0;
    SiegeArmsCommand command{};
};
Reply<CharSiegeArmsCmdReply> ReadCharSiegeArmsCmd(PacketBytes packet);

struct SiegeOwnership
{
    uint32_t homeId = 0; ///< The castle or camp.
    CreatureId ownerId = 0;
    uint32_t guildId = 0;
    uint8_t nation = 0;
};

struct SiegeShape
{
    uint16_t baseKind = 0;
    uint8_t stage = 0;
    uint8_t state = 0; ///< Of a gate: 1 open, 2 closed.
    uint8_t upgradeStep = 0;
    uint8_t secondUpgradeStep = 0;
};

struct SiegeHealth
{
    uint32_t hitPoints = 0;
    uint32_t maxHitPoints = 0;
};

struct SiegePlacement
{
    float initialDirection = 0; ///< Radians, for a new object.
    CVector3 position{};
    float direction = 0; ///< Radians, for a known one.
};

/// The riders; 0 for an empty seat.
using SiegeSeats = std::array<CreatureId, kSiegeSeatCount>;

enum class SiegeBroadcastKind : uint8_t
{
    Refresh = 1,
    Update = 2,
    Remove = 3,
};

/// `Refresh` brings every group, `Update` some of them and `Remove` none.
struct CharNewSiegeBroadCastReply
{
    CreatureId objectId = 0;
    SiegeBroadcastKind kind{};
    std::optional<SiegeOwnership> ownership{};
    std::optional<SiegeShape> shape{};
    std::optional<SiegeHealth> health{};
    std::optional<SiegePlacement> placement{};
    std::optional<uint8_t> materialCount{};
    std::optional<SiegeSeats> seats{};
};
Reply<CharNewSiegeBroadCastReply> ReadCharNewSiegeBroadCast(PacketBytes packet);
