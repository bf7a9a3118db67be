#pragma once

#include "client/engine/graphics/device/Direct3D.h"

/// The registered objects that are shown and not kept out of the passes, sorted by texture so that each texture is
/// set once, drawn with alpha blending and the alpha test. Collects, for `RenderRegisteredAdditive`, those that take
/// part in the additive pass.
void RenderRegisteredObjects(IDirect3DDevice8* device);
/// Those collected by the last `RenderRegisteredObjects`, added to the frame with their own blend factors.
void RenderRegisteredAdditive(IDirect3DDevice8* device);
