#pragma once

// The landscape of the sample zones, as functions of a world position: a village green in a valley, with a lake to the
// north-east, paths to all sides, and woods on the hills around it. North is +z and east is +x.

#include "common/base/math/Vector2.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sample
{
// Places are (x, z).
constexpr CVector2 kVillageCenter{141800, 141800};
constexpr float kVillageHeight = 1000;
/// The ground is level and free of trees this far out.
constexpr float kVillageRadius = 3600;

/// From the village's centre to its houses, the inn first. Nothing grows in their yards.
constexpr CVector2 kHousePlots[] = {{-1500, 1900},  {1500, 2400}, {2600, -500},
                                    {-1400, -2100}, {-2800, 800}, {2200, -2000}};

/// In front of the camera of the character-select scene; level and free of trees as well.
constexpr CVector2 kStageCenter{138900, 145600};
constexpr float kStageRadius = 1500;

/// The lake lies wholly in the village's sector, and no other ground is below its surface.
constexpr CVector2 kLakeCenter{150100, 147900};
constexpr CVector2 kLakeRadii{4800, 3900};
constexpr float kLakeSurface = 740; ///< Well down, since distant ground is drawn too coarsely to keep a low bank.

float LandHeight(CVector2 place);

/// To the middle of the nearest path, or to the rim of the village square or of a yard.
float DistanceToPath(CVector2 place);

/// The paths' courses, each a line of corners from the village's centre outwards, as offsets from it.
std::span<const std::vector<CVector2>> PathCourses();

/// Shares run from 0 to 1.
struct Ground
{
    uint32_t color = 0; ///< As seen from above in full daylight, hills shaded, without water or trees.
    float trodden = 0;  ///< Paths and the square.
    float stony = 0;    ///< Shore, lake bed and rock.
    float wooded = 0;   ///< How densely trees stand.
};

Ground GroundAt(CVector2 place);
} // namespace sample
