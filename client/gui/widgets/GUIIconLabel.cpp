/*
 * Draws the label's text first and then an icon at the same top left corner, at the position of
 * the draw rather than the one in the record. The icon is either borrowed or owned, and drawing
 * reads it through one pointer for both.
 */
#include "client/gui/widgets/GUIIconLabel.h"

#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/texture/Texture.h"

CGUIIconLabel::CGUIIconLabel(CGUIForm* parentForm) : CGUILabelBase(parentForm)
{
    SetKind(GUIKind::IconLabel);
}

void CGUIIconLabel::SetOwnedIcon(std::unique_ptr<CSpriteRecord> icon)
{
    // The old owned record dies here, so m_icon is repointed at once. A null record leaves the
    // label without an icon.
    m_ownedIcon = std::move(icon);
    m_icon = m_ownedIcon.get();
}

void CGUIIconLabel::DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
{
    if (!Survives([&] { CGUILabelBase::DrawText(sender, rect, state); }))
        return;
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!m_icon || !m_icon->texture || !m_icon->texture->GetTexture() || !device)
        return;
    // Colour comes from the texture alone, while alpha is texture times diffuse: 128 and 128 give
    // about 64. Without the flag the icon is drawn with the states the device already has.
    if (m_blendStates)
    {
        SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, TRUE},
                                 {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                                 {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
        SetStageStates(device, {{0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE}});
        SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    }
    // The record is the window's; it is put at the label only for this draw.
    CSpriteRecord placed = *m_icon;
    placed.x = rect.left;
    placed.y = rect.top;
    placed.DrawScaled(device);
}
