#pragma once

#include "client/engine/graphics/device/Direct3D.h"

#include <cstdint>
#include <string>
#include <string_view>

/// Managed textures that no model uses any more, kept for the next one of the same size and format.
/// The character library sets the one pool up and releases it. Main thread only.
class CTexturePool
{
public:
    /// A `maxCount` below 1 keeps every texture that is put back.
    static void Init(IDirect3DDevice8* device, std::string_view folder, int mipSkipCount = 0, int maxCount = -1);

    /// Releases the pooled textures and the device. Until the next `Init` the pool gives and keeps nothing.
    static void ReleaseAll();

    /// The texture with exactly these properties that was put back last, or a new one; null on failure.
    /// Its contents are undefined.
    static ComPtr<IDirect3DTexture8> Get(uint32_t width, uint32_t height, uint32_t levelCount, D3DFORMAT format);
    static void PutBack(ComPtr<IDirect3DTexture8> texture);

    static IDirect3DDevice8* GetDevice();

    /// Ends with a separator.
    static const std::string& GetFolder();

    /// How many of the largest levels the character library's image reader leaves out.
    static int GetMipSkipCount();
    static size_t GetCount();
};
