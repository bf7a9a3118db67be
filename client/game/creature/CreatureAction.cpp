/*
 * Answers questions about action numbers from one constant table and three fixed classifications,
 * and works out where a moving creature should be by now. The table serves both directions: number
 * to motion name through an array indexed by number, and name to number through a scan of the rows
 * that allow it. The classifications do not read the table, so a new action has to be entered in
 * each of them that should accept it. Nothing here changes after the name array is built.
 */
#include "client/game/creature/CreatureAction.h"

#include "common/base/math/Scalar.h"

#include <array>
#include <cmath>

namespace
{
struct NamedAction
{
    uint32_t action;
    std::string_view name;
    bool byName; ///< Known to `FindActionByMotionName`.
};

// Each number indexes an array of `CreatureAction::Last + 1` names, so none may exceed `Last`.
// Gaps are allowed: 3 and 20 have no row and so an empty name. Several numbers may share a name,
// as 21, 38 and 40 share JUMP; those rows are closed to the search by name, which could only ever
// return the first.
constexpr NamedAction kActions[] = {
    {0, "WAIT", false},
    {1, "RUN", false},
    {2, "ATTACK", false},
    {4, "WALK_BACK", false},
    {5, "WALK_LEFT", false},
    {6, "WALK_RIGHT", false},
    {7, "BASH", true},
    {8, "WALK", false},
    {9, "FALLDOWN", false},
    {10, "REST", false},
    {11, "SIT_DOWN", false},
    {12, "STAND_UP", false},
    {13, "ATTACK_ADVANCE", false},
    {14, "ATTACK_LEFT", false},
    {15, "ATTACK_RIGHT", false},
    {16, "ATTACK_RETREAT", false},
    {17, "ATTACK2", false},
    {18, "ATTACK3", false},
    {19, "ATTACK4", false},
    {21, "JUMP", false},
    {22, "DODGE_LEFT", false},
    {23, "DODGE_RIGHT", false},
    {24, "CASTING", true},
    {25, "FIRE1", true},
    {26, "FIRE2", true},
    {27, "COMBINATION_BLOW", true},
    {28, "BACKSTAB", true},
    {29, "AIMED_SHOT2", true},
    {30, "ATTACK5", false},
    {31, "ATTACK6", false},
    {32, "DODGE_BACK", false},
    {33, "AIMED_SHOT1", true},
    {34, "JUMP_ATTACK", true},
    {35, "JUMP_ATTACK2", true},
    {36, "DODGE_FRONT", false},
    {37, "LAND", false},
    {38, "JUMP", false},
    {40, "JUMP", false},
    {41, "SHOT", true},
    {42, "JUMP_SHOT", true},
    {43, "OVER_BASH1", true},
    {44, "OVER_BASH2", true},
    {45, "OVER_BASH3", true},
    {46, "OVER_BASH4", true},
    {47, "OVER_BASH5", true},
    {48, "POWER_DRAIN", true},
    {51, "TURN_PUNCH3", true},
    {52, "JUMP_ATTACK3", true},
    {53, "AIMED_SHOT3", true},
    {54, "STUN", true},
    {55, "ROUND_SWING", true},
    {56, "SUMMON", true},
    {57, "HIT1", true},
    {58, "WAIT_H1", true},
    {59, "HIT2", true},
    {60, "WAIT_H2", true},
    {61, "SA_ADVANCE", true},
    {100, "SWIM", false},
    {101, "MOVE_FORWARD", true},
    {102, "MOVE_BACKWARD", true},
    {111, "GATHER01", true},
    {112, "GATHER02", true},
    {113, "GATHER03", true},
    {114, "GATHER04", true},
    {115, "GATHER05", true},
    {116, "GATHER06", true},
    {117, "GATHER07", true},
    {118, "GATHER08", true},
    {119, "GATHER09", true},
    {120, "GATHER10", true},
    {151, "SOCIAL_LAUGH", true},
    {152, "SOCIAL_DESPAIR", true},
    {153, "SOCIAL_SHY", true},
    {154, "SOCIAL_SURPRISE", true},
    {155, "SOCIAL_ROAR", true},
    {156, "SOCIAL_WAVE", true},
    {157, "SOCIAL_THANK", true},
    {158, "SOCIAL_SORRY", true},
    {159, "SOCIAL_SALUTE", true},
    {160, "SOCIAL_CHEER", true},
    {161, "SOCIAL_NOD", true},
    {162, "SOCIAL_NO", true},
    {163, "SOCIAL_CHARGE", true},
    {164, "SOCIAL_COMFORT", true},
    {165, "SOCIAL_TALK", true},
};

/// The motion names by identifier, built once from the table.
const std::array<std::string_view, CreatureAction::Last + 1>& NamesById()
{
    // Filled on the first call and kept for the rest of the run; numbers without a row keep an
    // empty view.
    static const auto names = [] {
        std::array<std::string_view, CreatureAction::Last + 1> byId{};
        for (const NamedAction& entry : kActions)
            byId[entry.action] = entry.name;
        return byId;
    }();
    return names;
}
} // namespace

// Decided by number alone: 58 and 60 loop, while their neighbours 57 and 59 do not. A number that
// is not listed counts as not looping.
bool IsLoopingAction(uint32_t action)
{
    switch (action)
    {
    case 0:
    case 1:
    case 4:
    case 5:
    case 6:
    case 8:
    case 10:
    case 58:
    case 60:
    case 100:
        return true;
    default:
        return false;
    }
}

// Not the same set as the looping actions: 24, 29 and 33 are joinable without looping, while 1
// loops without being joinable.
bool IsJoinableAction(uint32_t action)
{
    switch (action)
    {
    case 0:
    case 10:
    case 24:
    case 29:
    case 33:
    case 58:
    case 60:
        return true;
    default:
        return false;
    }
}

bool IsActionMotion(uint32_t action)
{
    switch (action)
    {
    case 2:
    case 3:
    case 7:
    case 33:
    case 34:
    case 35:
    case 55:
        return true;
    default:
        // The ranges leave deliberate-looking neighbours out: 32 and 54 give false, while 33 and
        // 55 are accepted by the cases above.
        return (action >= 13 && action <= 19) || (action >= 24 && action <= 31) || (action >= 41 && action <= 48) ||
               (action >= 51 && action <= 53) || (action >= 111 && action <= 120) || (action >= 151 && action <= 165);
    }
}

// The bound check keeps a number beyond the table from reading past the array; such a number gets
// an empty name, just like a gap.
std::string_view GetActionMotionName(uint32_t action)
{
    return action <= CreatureAction::Last ? NamesById()[action] : std::string_view{};
}

// The match is exact and case-sensitive. BASH gives 7, but WAIT gives no result although it has a
// row, because that row is not open to the search.
std::optional<uint32_t> FindActionByMotionName(std::string_view name)
{
    for (const NamedAction& entry : kActions)
    {
        if (entry.byName && entry.name == name)
            return entry.action;
    }
    return std::nullopt;
}

// Projects the record's start position along its facing in a straight line; the height stays that
// of the start.
CVector3 DeadReckon(const CreatureActionRecord& record)
{
    // Turns the facing into an angle in the x-z plane: direction 0 becomes minus a quarter turn,
    // whose cosine is 0 and sine -1, so the creature heads towards negative z.
    const float angle = -record.direction - kHalfPi;
    // Speed 2, rate 3 and 4 steps give 2 * 100 * 3 * 4 = 2400 units; with a step count of 0 the
    // result is the start position.
    const float distance = record.speed * 100.0f * static_cast<float>(record.rate) * record.stepCount;
    return {record.position.x + std::cos(angle) * distance, record.position.y,
            record.position.z + std::sin(angle) * distance};
}
