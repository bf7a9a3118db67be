#pragma once

#include "client/engine/character/format/RawTexture.h"
#include "client/engine/graphics/device/Direct3D.h"

/// Copies each level into its rectangle of `texture`, which was made without its top `reduction` levels.
/// False if the texel sizes differ, or if a level is missing, does not fit or cannot be locked; the copy ends there.
bool UploadRawTexture(const RawTexture& source, IDirect3DTexture8& texture, size_t reduction);
