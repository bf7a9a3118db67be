#pragma once

#include "glyphkit/MaskTexture.h"

constexpr D3DCOLOR PackColor(int alpha, uint32_t color)
{
    return static_cast<uint32_t>(alpha) << 24 | (color & 0xFFFFFF);
}

/// The four vertices of every quad that the library draws; one is shared by all. It is dynamic, in the default pool:
/// InvalidateDeviceObjects lets it go before a device reset and RestoreDeviceObjects makes it again.
ComPtr<IDirect3DVertexBuffer8> CreateTextVertexBuffer(IDirect3DDevice8* device);

/// How a quad went. A caller decides which failures end its call.
enum class QuadResult
{
    Drawn,
    BufferFailed, ///< The vertex buffer could not be locked or unlocked.
    DeviceFailed, ///< The texture could not be set, or the draw failed.
};

/// The quads of one call, between the states for text and those that follow it.
class CTextPass
{
public:
    CTextPass(IDirect3DDevice8* device, IDirect3DVertexBuffer8* vertices);
    ~CTextPass();
    CTextPass(const CTextPass&) = delete;
    CTextPass& operator=(const CTextPass&) = delete;

    IDirect3DDevice8* GetDevice() const { return m_device; }
    /// Whether the vertex format and the vertex buffer were accepted.
    bool IsBound() const { return m_bound; }

    /// The whole texture, at its own size or stretched. A missing texture is drawn as none.
    QuadResult Draw(const MaskTexture& mask, int x, int y, D3DCOLOR color);
    QuadResult Draw(const MaskTexture& mask, float x, float y, float width, float height, D3DCOLOR color);

    /// Sets the closing states. The stream is let go of at the end of the pass, whether it ends here or at a failure.
    void End();

private:
    IDirect3DDevice8* m_device;
    IDirect3DVertexBuffer8* m_vertices;
    bool m_bound;
};
