#pragma once

// The tooltips of item and skill slots, and the one of them that the mouse rests on in this frame.

#include "client/engine/graphics/device/Direct3D.h"

#include <cstdint>

/// A slot's tooltip. The slot that owns it makes it the hovered one in each frame in which the mouse rests on the
/// slot; the application draws the hovered one after everything else.
class CTooltip
{
public:
    CTooltip() = default;
    CTooltip(const CTooltip&) = delete;
    CTooltip& operator=(const CTooltip&) = delete;
    virtual ~CTooltip() = default;

    /// Whether it has the slot that it describes.
    virtual bool IsBound() const = 0;
    /// Frees the box, which the next Render builds again.
    virtual void ReleaseBox() = 0;
    virtual void Render(IDirect3DDevice8* device) = 0;

    /// Only a shown tooltip is drawn.
    int32_t shown = 1;
};

/// The tooltip of the item or skill slot under the mouse in this frame, or null; not owned. The application clears it
/// at the start of every frame. While it is set, the controls give no hint.
CTooltip*& HoveredSlotTooltip();
