#pragma once

// Where the character select stands the account's five figures, slot by slot. The ground of its zone is shaped to
// meet their feet.

#include "client/net/protocol/WireTypes.h"
#include "common/base/math/Vector3.h"

#include <array>

struct FigurePlace
{
    CVector3 position;
    float direction; ///< Radians.
};

constexpr std::array<FigurePlace, kCharacterSlotCount> kFigurePlaces = {{
    {{138934.0f, 994.692f, 145607.0f}, 0.47f},
    {{138700.0f, 1047.093f, 145721.0f}, 0.93f},
    {{139311.0f, 1005.772f, 145758.0f}, 0.0f},
    {{138522.0f, 1120.52f, 146005.0f}, 1.63f},
    {{139635.0f, 1008.494f, 145887.0f}, -0.74f},
}};
