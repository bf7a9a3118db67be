#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "common/platform/GdiTextSurface.h"

#include <string>

/// Draws text into a rectangle of the screen as GDI lays it out, without the font library.
/// The texts drawn most recently are kept as textures.
class CDeviceFont
{
public:
    CDeviceFont(IDirect3DDevice8* device, const LOGFONTW& font) : m_device(device), m_surface(font) {}

    /// `format` holds DT_ flags; vertical alignment works for several lines too. Changes no render or stage state.
    void DrawText(std::string_view text, const RECT& rect, UINT format, D3DCOLOR color);
    /// The size that `DrawText` gives the text in a rectangle `wrapWidth` wide, which counts only with DT_WORDBREAK.
    SIZE TextSize(std::string_view text, UINT format, int wrapWidth);

private:
    struct Block
    {
        std::string text;
        UINT format = 0;
        int wrapWidth = 0;
        uint64_t lastUse = 0;
        SIZE size{};
        SIZE textureSize{};
        ComPtr<IDirect3DTexture8> texture;
    };

    const Block& FindBlock(std::string_view text, UINT format, int wrapWidth);
    void Render(Block& block);

    IDirect3DDevice8* m_device;
    CGdiTextSurface m_surface;
    std::vector<Block> m_blocks;
    uint64_t m_uses = 0;
};
