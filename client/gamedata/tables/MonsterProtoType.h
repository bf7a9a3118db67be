#pragma once

#include "client/gamedata/status/StatusRecord.h"
#include "client/gamedata/tables/RecordFields.h"

#include <cstddef>

enum class MonsterKind : uint8_t
{
    Common = 0,
    Structure = 8, ///< A destructible object, such as a statue.
    Landmark = 12,
    Gathering = 13,
};

struct MonsterMotion
{
    UnusedBytes<12> unused{};
    float speed = 0;
};

/// A monster, siege object or camp.
struct MonsterProtoType
{
    // The speeds of the moves 8, 1 and 24; the third entry is not read.
    MonsterMotion walk{};
    MonsterMotion run{};
    MonsterMotion attack{};
    MonsterMotion dash{};
    TextField<64> name{};
    TextField<32> modelFile{};

    // The bounding box on the ground.
    float maxX = 0;
    float minX = 0;
    float maxZ = 0;
    float minZ = 0;

    UnusedBytes<172> unused176{};
    uint32_t id = 0;
    UnusedBytes<4> unused352{};
    float scale = 0;
    UnusedBytes<6> unused360{};
    MonsterKind kind = MonsterKind::Common;
    UnusedBytes<3> unused367{};
    int8_t nation = 0;
    UnusedBytes<17> unused371{};
    float effectScale = 1; ///< Effects shown on the monster are scaled by this and by `scale`.
    UnusedBytes<1> unused392{};
    uint8_t underground = 0; ///< The creature is placed 30 units lower.
    UnusedBytes<2> unused394{};
    uint8_t hasDetailLevels = 0; ///< 0 keeps the model at its finest, however far it is.
    UnusedBytes<3> unused397{};

    // Castle objects: the popups show the two bytes beside the price and the upgrade cost.
    uint32_t price = 0;
    uint8_t buildInfo = 0;
    UnusedBytes<7> unused405{};
    uint8_t upgradeInfo = 0;
    UnusedBytes<3> unused413{};
    float discount = 0;

    UnusedBytes<52> unused420{};
    StatusRecord status{};

    uint32_t Key() const { return id; }
};

static_assert(sizeof(MonsterProtoType) == 560 && offsetof(MonsterProtoType, id) == 348 &&
              offsetof(MonsterProtoType, price) == 400 && offsetof(MonsterProtoType, status) == 472);
