#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/gui/tooltip/Tooltip.h"

#include <memory>
#include <vector>

/// Draws the tooltip of the item or skill slot under the mouse once a frame, or hides both skill tooltip windows when
/// no slot shows one. Making a list forgets the hovered tooltip. The application keeps one and draws it after the
/// scene while no item is held at the cursor.
///
/// The list owns tooltips of its own, which nothing adds at present; they are deleted front first.
class CSlotTooltipList
{
public:
    CSlotTooltipList();
    CSlotTooltipList(const CSlotTooltipList&) = delete;
    CSlotTooltipList& operator=(const CSlotTooltipList&) = delete;
    ~CSlotTooltipList();

    void Clear();

    void Draw(IDirect3DDevice8* device);

private:
    std::vector<std::unique_ptr<CTooltip>> m_tooltips;
};

/// The application's list, made on first use.
CSlotTooltipList& GetSlotTooltipList();
