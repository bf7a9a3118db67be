#pragma once

// Coming back to life: the respawn, its queue and the choice of a point. Positions are in metres.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <vector>

constexpr size_t kMaxRespawnPoints = 100;

enum class RespawnKind : uint8_t
{
    Ordinary = 0,
    ChosenPoint = 1,
    FirstChoice = 3, ///< The six choices of the selection window are 3 to 8.
    LastChoice = 8,
    BattleGround = 9,
    NationPlace = 10,
};

/// `pointId` goes with `ChosenPoint` and `position` with `NationPlace`. True, with nothing sent, for character 0.
bool SendCharRespawn(CRequestSink& link, CreatureId characterId, RespawnKind kind, const CVector3& position,
                     uint32_t pointId);

struct CharRespawnReply
{
    CVector3 position{};
    uint64_t experience = 0;
    uint32_t gold = 0;
    CreatureId characterId = 0;
    uint16_t hitPoints = 0;
    uint16_t mana = 0;
};
Reply<CharRespawnReply> ReadCharRespawn(PacketBytes packet);

struct CharRespawnQueueReply
{
    uint16_t place = 0; ///< Shown as "place / length".
    uint16_t length = 0;
    uint16_t remaining = 0;                 ///< The maximum of the gauge; 0 stops it.
    std::array<uint16_t, 2> nationCounts{}; ///< Their ratio gives each nation's waiting time.
};
Reply<CharRespawnQueueReply> ReadCharRespawnQueue(PacketBytes packet);

bool SendCharRespawnWaitCancel(CRequestSink& link, CreatureId characterId);

struct CharRespawnWaitCancelReply
{
    uint16_t pointIndex = 0;
    uint8_t selectionDetail = 0; ///< Goes to the large map with the index.
};
Reply<CharRespawnWaitCancelReply> ReadCharRespawnWaitCancel(PacketBytes packet);

/// True, with nothing sent, for character 0.
bool SendCharRespawnInfo(CRequestSink& link, CreatureId characterId);

struct RespawnPointRecord
{
    uint32_t id = 0;
    CVector3 position{};
};

struct CharRespawnInfoReply
{
    std::vector<RespawnPointRecord> points{}; ///< At most `kMaxRespawnPoints`.
};
Reply<CharRespawnInfoReply> ReadCharRespawnInfo(PacketBytes packet);

/// True, with nothing sent, for character 0.
bool SendCharRespawnAreaInfo(CRequestSink& link, CreatureId characterId, uint32_t pointId);

struct CharRespawnAreaInfoReply
{
    uint32_t pointId = 0;
    uint16_t waitingCount = 0;
    uint8_t hours = 0;
    uint8_t minutes = 0;
    uint8_t seconds = 0;
    bool running = false; ///< Restarts the progress; otherwise the buttons show.
};
Reply<CharRespawnAreaInfoReply> ReadCharRespawnAreaInfo(PacketBytes packet);
