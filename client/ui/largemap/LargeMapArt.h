#pragma once

// Where the large map cuts its pictures. The window and the sample art go by these rectangles.

#include "client/gui/format/InterfaceSheets.h"

#include <array>

namespace LargeMapArt
{
constexpr int kCompoSheet = 4;   ///< "Compo"
constexpr int kStatueSheet = 67; ///< "Bgui03"
/// "Camp_k", "Camp_m", "Camp_t": the castle objects' icons by nation 1-3; "Camp_a": the alert over an icon.
constexpr std::array<int, 4> kCastleSheets = {70, 71, 72, 73};
constexpr SheetRect kCastleIcon = {0, 0, 94, 94};

/// The respawn-point buttons, and the respawn choices of the first and the second nation.
constexpr SheetRect kRespawnPointButton = {80, 84, 93, 97};
constexpr SheetRect kSecondNationButton = {93, 84, 106, 97};
/// The pictures beside the three choices of either nation.
constexpr std::array<SheetRect, 3> kChoicePictures = {{{0, 79, 26, 103}, {0, 103, 26, 127}, {0, 127, 26, 151}}};

/// The statues of kinds 1040-1041, 1042-1043 and 1039, and the attack mark.
constexpr std::array<SheetRect, 4> kStatues = {
    {{72, 29, 101, 58}, {72, 0, 101, 29}, {101, 0, 130, 29}, {0, 0, 72, 58}}};

/// The battle-ground mark sprites in the game process's first world texture, "stone.dds", in a column right of the
/// statue stages.
constexpr int kBattleMarkCount = 20;
constexpr SheetRect BattleMarkRect(int mark)
{
    return {243, mark * 12, 255, mark * 12 + 12};
}
} // namespace LargeMapArt
