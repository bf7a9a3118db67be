#pragma once

#include "client/engine/graphics/device/Direct3D.h"

/// Draws the tooltip of the item or skill slot under the mouse once a frame, or hides both skill tooltip windows when
/// no slot shows one. Making a presenter forgets the hovered tooltip. The application keeps one and draws it after the
/// scene while no item is held at the cursor.
class CSlotTooltipList
{
public:
    CSlotTooltipList();
    CSlotTooltipList(const CSlotTooltipList&) = delete;
    CSlotTooltipList& operator=(const CSlotTooltipList&) = delete;

    void Draw(IDirect3DDevice8* device);
};
