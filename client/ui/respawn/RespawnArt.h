#pragma once

// Where the respawn waiting window cuts its bar from the "Compo" sheet. The window and the sample art go by this
// rectangle.

#include "client/ui/hud/HudArt.h"

namespace RespawnArt
{
constexpr int kSheet = HudArt::kCompoSheet;

/// The waiting progress's fill, 110 x 11.
constexpr SheetRect kWaitBar = {110, 150, 220, 161};
} // namespace RespawnArt
