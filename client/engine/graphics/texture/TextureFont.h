#pragma once

#include "client/engine/graphics/device/Draw.h"

#include <span>
#include <string>
#include <string_view>

struct FontStyle
{
    bool bold = false;
    bool italic = false;
};

enum class TextFilter
{
    Point,
    Linear,
};

/// Draws ASCII debug text from a texture into which a Windows font was rendered once.
class CTextureFont
{
public:
    /// The height is in points.
    CTextureFont(std::string_view faceName, uint32_t height, FontStyle style = {});
    ~CTextureFont();

    CTextureFont(const CTextureFont&) = delete;
    CTextureFont& operator=(const CTextureFont&) = delete;

    /// Both must succeed, in this order, before anything is drawn. The first makes the glyph texture, the second what
    /// would not survive a device reset.
    HRESULT InitDeviceObjects(IDirect3DDevice8* device);
    HRESULT RestoreDeviceObjects();

    void InvalidateDeviceObjects();
    void DeleteDeviceObjects();

    /// Draws with the top left corner at that pixel, and puts back the states and the texture that it changed.
    /// A newline starts a new line; other characters that are not printable ASCII take no space.
    HRESULT DrawText(float x, float y, D3DCOLOR color, std::string_view text, TextFilter filter = TextFilter::Point);

private:
    static constexpr char kFirstGlyph = ' ';
    static constexpr char kLastGlyph = '~';

    HRESULT RenderGlyphs();
    void LayOutGlyphs(HDC dc);
    DWORD RecordStateBlock() const;
    void DrawTriangles(std::span<const ScreenVertex> vertices) const;

    std::string m_faceName;
    uint32_t m_height;
    FontStyle m_style;

    ComPtr<IDirect3DDevice8> m_device;
    ComPtr<IDirect3DTexture8> m_texture;
    ComPtr<IDirect3DVertexBuffer8> m_vertexBuffer;
    DWORD m_savedStates = 0;
    DWORD m_drawingStates = 0;

    int m_textureSize = 0;
    float m_textScale = 1; ///< Below 1 when the device's textures are too small for glyphs of full size.
    std::array<FloatRect, kLastGlyph - kFirstGlyph + 1> m_glyphs{}; ///< Texture coordinates.
};
