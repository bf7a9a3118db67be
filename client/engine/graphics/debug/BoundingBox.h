#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/base/math/Vector3.h"

/// Draws the twelve edges of the axis-aligned box between two opposite corners, white and unlit.
void DrawBoundingBox(IDirect3DDevice8* device, const CVector3& first, const CVector3& second);
