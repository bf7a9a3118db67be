#pragma once

// The records that castles and camps share.

#include "client/net/protocol/WireTypes.h"

#include <array>

class CReplyReader;

constexpr size_t kHoldingRightCount = 10;

/// For each action on a castle or camp, the guild rank from which it is allowed.
using HoldingRights = std::array<uint8_t, kHoldingRightCount>;

HoldingRights ReadHoldingRights(CReplyReader& in);
/// The values of a right: the guild's master alone, with the officers (rank 2), or with the members (rank 3) too.
constexpr uint8_t kRightMasterOnly = 1;
constexpr uint8_t kRightWithOfficers = 2;
constexpr uint8_t kRightWithMembers = 3;

/// Which way jewels or material go, seen from the castle or camp.
enum class StockDirection : uint8_t
{
    In = 1,
    Out = 2,
};

struct MineralRecord
{
    uint16_t prototypeId = 0;
    uint16_t count = 0;
};

MineralRecord ReadMineralRecord(CReplyReader& in);
