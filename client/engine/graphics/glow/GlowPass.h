#pragma once

// Glowing parts are drawn a second time, in a flat colour, into a small target; that is then added to the frame several
// times, each time shifted a little, which gives a soft halo. Main thread only.
//
// Each frame: BeginGlowPass(), for each part CGlowItem::ApplyColor() and its geometry, EndGlowPass(), CompositeGlow().

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Color.h"

/// Makes the target, 256 or else 512 texels square. When that fails the pass leaves no trace in the frame.
/// The device is borrowed until ReleaseGlow().
bool InitGlow(IDirect3DDevice8* device, bool smallTarget);
void ReleaseGlow();

/// Remembers the viewport and projection, which CompositeGlow() sets again. Leaves lighting and fog off.
void BeginGlowPass();
/// The colour that the halo of the following geometry will have.
void SetGlowColor(const ColorValue& color);
void EndGlowPass();

/// Adds the halos to the frame. Leaves additive blending on and depth writes off.
void CompositeGlow();
