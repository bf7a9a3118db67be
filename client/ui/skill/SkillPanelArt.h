#pragma once

// Where the skill panels cut their pictures. The panels and the sample art go by these rectangles.

#include "client/gui/core/GUITypes.h"
#include "client/gui/format/InterfaceSheets.h"

namespace SkillPanelArt
{
constexpr int kSkillSlotSheet = 10; ///< "SkillSlot"

/// A skill line's picture by the skill's type; a type without one has none.
constexpr SheetRect kCastLine = {0, 0, 233, 42};
constexpr SheetRect kToggleLine = {0, 42, 233, 84};
constexpr SheetRect kPassiveLine = {0, 84, 233, 126};
constexpr SheetRect kInstantLine = {0, 182, 233, 224}; ///< Also gathering.
constexpr SheetRect kSocialLine = {0, 126, 233, 168};
/// A learned line adds the frames of its level number and of its level bar, at these places on the line: below the
/// skill's name, around the level's figure at (54, 27) and the bars at (89, 28).
constexpr SheetRect kLevelFrame = {88, 168, 110, 182};
constexpr GUIPoint kLevelFrameAt = {50, 27};
constexpr SheetRect kBarFrame = {110, 168, 204, 181};
constexpr GUIPoint kBarFrameAt = {86, 26};

constexpr int kAlternateSheet = 78; ///< "SkillSlot_alter"
constexpr SheetRect kAlternateLine = {0, 0, 233, 42};
constexpr SheetRect kLevelBar = {0, 168, 88, 175};
constexpr SheetRect kFullLevelBar = {0, 175, 88, 182};
} // namespace SkillPanelArt
