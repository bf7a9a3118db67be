#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/format/PixelFormat.h"

/// One whole surface or texture level, locked while the object lives. False when that failed.
class CTextureLock
{
public:
    explicit CTextureLock(IDirect3DSurface8* surface, DWORD flags = 0);
    explicit CTextureLock(IDirect3DTexture8* texture, UINT level = 0, DWORD flags = 0);
    ~CTextureLock();

    CTextureLock(const CTextureLock&) = delete;
    CTextureLock& operator=(const CTextureLock&) = delete;

    explicit operator bool() const { return SUCCEEDED(m_result); }
    HRESULT GetResult() const { return m_result; }

    uint32_t GetWidth() const { return m_description.Width; }
    uint32_t GetHeight() const { return m_description.Height; }
    D3DFORMAT GetFormat() const { return m_description.Format; }
    size_t GetPitch() const { return static_cast<size_t>(m_locked.Pitch); }

    /// The start of a row of texels, or of blocks in a compressed format.
    template <class Texel = uint8_t>
    Texel* Row(uint32_t y) const
    {
        return reinterpret_cast<Texel*>(static_cast<uint8_t*>(m_locked.pBits) + y * GetPitch());
    }

    /// Fills the whole area from rows without gaps, converting when the formats differ. `E_FAIL` when there are too
    /// few texels or the area is of no `PixelFormat`.
    HRESULT Write(PixelFormat format, std::span<const uint8_t> texels) const;

private:
    void Lock(DWORD flags);
    HRESULT Convert(PixelFormat from, PixelFormat to, std::span<const uint8_t> texels) const;

    ComPtr<IDirect3DSurface8> m_surface;
    D3DSURFACE_DESC m_description{};
    D3DLOCKED_RECT m_locked{};
    HRESULT m_result = E_POINTER;
};
