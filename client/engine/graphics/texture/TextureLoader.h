#pragma once

// Making device textures. Main thread only.

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/format/TextureData.h"

#include <string>

/// The format itself when the device has textures of it, otherwise 32-bit ARGB.
D3DFORMAT ChooseTextureFormat(IDirect3DDevice8* device, PixelFormat format);

/// An empty texture; 0 levels means all. Null on failure.
ComPtr<IDirect3DTexture8> CreateTexture(IDirect3DDevice8* device, uint32_t width, uint32_t height, uint32_t levels,
                                        D3DFORMAT format, DWORD usage = 0, D3DPOOL pool = D3DPOOL_MANAGED);

/// A managed texture holding these texels, without the levels that are too large for the device. Null when it cannot
/// be made or there are too few texels.
ComPtr<IDirect3DTexture8> CreateTexture(IDirect3DDevice8* device, const TextureLayout& layout,
                                        std::span<const uint8_t> texels);

/// Fills a texture of the layout's size and level count, converting if its format differs.
/// `E_FAIL` when there are too few texels.
HRESULT LoadAllMipSurfaces(IDirect3DTexture8* texture, const TextureLayout& layout, std::span<const uint8_t> texels);

/// A managed texture from a BMP or DDS file, as `DecodeTextureFile` prepares it. Null on failure, with no message.
ComPtr<IDirect3DTexture8> CreateTextureFromFile(IDirect3DDevice8* device, const std::string& path,
                                                MipLevels levels = MipLevels::All);
