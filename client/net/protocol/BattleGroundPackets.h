#pragma once

// The battle grounds: their rooms, results and rewards.

#include "client/net/protocol/Reply.h"
#include "client/net/protocol/RequestSink.h"
#include "client/net/protocol/WireTypes.h"

#include <array>
#include <vector>

bool SendCharBGRoomList(CRequestSink& link);

struct BattleRoomRecord
{
    bool open = false;
    uint8_t mode = 0;
    uint8_t roomValue = 0; ///< Shown in the room list.
    uint8_t minutesLeft = 0;
    uint16_t modeValue = 0; ///< Shown for mode 0.
    std::array<uint8_t, 2> sideValues{};
    std::array<uint16_t, 2> scores{};
};

struct CharBGRoomListReply
{
    bool ownGame = false; ///< Then a successful reply has exactly one record.
    std::vector<BattleRoomRecord> rooms{};
};
Reply<CharBGRoomListReply> ReadCharBGRoomList(PacketBytes packet);

bool SendCharBGResult(CRequestSink& link);

/// The four board values are what the score board shows beside the scores.
struct BattleResultRecord
{
    uint8_t outcome = 0; ///< The side that won, or `kDraw`.
    uint8_t boardA = 0;
    uint8_t boardC = 0;
    uint8_t boardD = 0;
    uint16_t boardB = 0;
    std::array<uint16_t, 2> scores{};

    static constexpr uint8_t kDraw = 2;
};

struct CharBGResultReply
{
    bool ownGame = false; ///< Then a successful reply has exactly one record.
    std::vector<BattleResultRecord> results{};
};
Reply<CharBGResultReply> ReadCharBGResult(PacketBytes packet);

/// Room 0 leaves the battle ground.
bool SendCharBGMoveZone(CRequestSink& link, uint16_t room, uint8_t entryMode);

struct CharBGMoveZoneReply
{
    bool observer = false;
    uint8_t zone = 0;
};
Reply<CharBGMoveZoneReply> ReadCharBGMoveZone(PacketBytes packet);

enum class BattleExchangeStep : uint8_t
{
    Quote = 1,
    Request = 2,
    Done = 3,
};

/// Asks for the `Quote` of a reward, counted from 1.
bool SendCharBGCommand(CRequestSink& link, CreatureId characterId, uint8_t rewardKind);

bool SendCharBGExchange(CRequestSink& link, CreatureId characterId, uint8_t rewardKind, uint32_t amount);

struct CharBGExchangeReply
{
    uint8_t rewardKind = 0;
    BattleExchangeStep step{};
    uint32_t rewardAmount = 0;
    uint32_t mileage = 0;
};
Reply<CharBGExchangeReply> ReadCharBGExchange(PacketBytes packet);
