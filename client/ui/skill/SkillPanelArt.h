#pragma once

// Where the skill panels cut their pictures. The panels and the sample art go by these rectangles.

#include "client/gui/format/InterfaceSheets.h"

namespace SkillPanelArt
{
constexpr int kSkillSlotSheet = 10; ///< "SkillSlot"

constexpr SheetRect kSocialLine = {0, 126, 233, 168};
constexpr SheetRect kLevelBar = {0, 168, 88, 175};
constexpr SheetRect kFullLevelBar = {0, 175, 88, 182};
} // namespace SkillPanelArt
