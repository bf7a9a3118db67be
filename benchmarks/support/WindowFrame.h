#pragma once

// The windows' share of a frame, for benchmarks that measure windows without the scene around them.

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/gui/core/GUIManager.h"

namespace bench
{
/// Updates the forms from the top down and draws them with the states of the interface pass. Call it between the
/// device's begin and present.
inline void UpdateAndDrawWindows()
{
    bool handled = false;
    bool over = false;
    CGUIManager::GetInstance()->UpdateForms(handled, over);
    SetRenderStates(BaseGraphicsLayer::GetDevice(),
                    {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_FOGENABLE, FALSE}, {D3DRS_ZENABLE, FALSE}});
    CGUIManager::GetInstance()->Render();
}
} // namespace bench
