#pragma once

#include "glyphkit/MaskTexture.h"

constexpr D3DCOLOR PackColor(int alpha, uint32_t color)
{
    return static_cast<uint32_t>(alpha) << 24 | (color & 0xFFFFFF);
}

/// The quads of one call, between the states for text and those that follow it. The first device failure ends it.
class CTextPass
{
public:
    explicit CTextPass(IDirect3DDevice8* device);

    IDirect3DDevice8* GetDevice() const { return m_device; }

    /// The whole texture, at its own size or stretched. A missing texture draws nothing.
    void Draw(const MaskTexture& mask, int x, int y, D3DCOLOR color);
    void Draw(const MaskTexture& mask, float x, float y, float width, float height, D3DCOLOR color);

    /// Sets the closing states if everything was drawn, and says whether it was.
    bool End();

private:
    IDirect3DDevice8* m_device;
    bool m_ok;
};
