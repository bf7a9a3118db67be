#pragma once

// The records that castles and camps share.

#include "client/net/protocol/WireTypes.h"

#include <array>

class CReplyReader;

constexpr size_t kHoldingRightCount = 10;

/// For each action on a castle or camp, the guild rank from which it is allowed.
using HoldingRights = std::array<uint8_t, kHoldingRightCount>;

HoldingRights ReadHoldingRights(CReplyReader& in);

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
