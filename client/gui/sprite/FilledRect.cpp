/*
 * Draws untextured rectangles by blending their diffuse colour over the screen by its alpha. Both
 * entry points pass their corners to one quad helper with the same two state tables, but
 * DrawFilledRect sets the states through a scope, while FillRect sets them directly on the shared
 * device and leaves them there.
 */
#include "client/gui/sprite/FilledRect.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"

namespace
{
constexpr RenderState kBlended[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}};
constexpr StageState kDiffuseOnly[] = {
    {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1},
    {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE},
    {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1},
    {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE},
};

void DrawRect(IDirect3DDevice8* device, float left, float top, float right, float bottom, D3DCOLOR color)
{
    DrawScreenQuad(device, {left, top, right, bottom}, color);
}
} // namespace

void DrawFilledRect(IDirect3DDevice8* device, int left, int top, int right, int bottom, D3DCOLOR color, int alpha)
{
    CStateScope states(device);
    states.SetRenderStates(kBlended);
    states.SetStageStates(kDiffuseOnly);
    // The mask clears the colour's own top byte to make room for the alpha: alpha 128 with
    // 0xFF102030 gives 0x80102030. Bits of an alpha above 255 are lost in the shift.
    DrawRect(device, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
             static_cast<int16_t>(bottom), static_cast<uint32_t>(alpha) << 24 | (color & 0xFFFFFF));
}

void CGUIRectFiller::FillRect(int x, int y, int width, int height, uint8_t alpha, uint32_t colour)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    SetRenderStates(device, kBlended);
    SetStageStates(device, kDiffuseOnly);
    DrawRect(device, x, y, x + width, y + height, PackSpriteColour(alpha, colour));
}
