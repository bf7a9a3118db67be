#pragma once

// Moving pictures between memory and lockable surfaces.

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/format/Image.h"

#include <optional>
#include <string>

/// Nothing when the surface cannot be locked or is of no `PixelFormat`.
std::optional<Image> ReadSurface(IDirect3DSurface8* surface);

/// Fills the surface, stretching the image to its size and converting it to its format.
HRESULT WriteSurface(IDirect3DSurface8* surface, const Image& image);

/// Saves the whole surface as a 24-bit BMP file.
bool SaveSurfaceToFile(const std::string& path, IDirect3DSurface8* surface);
