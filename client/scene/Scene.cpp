/*
 * Holds the drawing and fading helpers that scenes share. StepFade moves the fade level over time
 * and FadeAlpha turns a level into an alpha value. The remaining functions set up the device for
 * flat drawing and build and place the screen picture.
 */
#include "client/scene/Scene.h"

#include "client/engine/graphics/device/Direct3D.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/image/GUIImageList.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/scene/ScreenPicture.h"

int CScene::FadeAlpha(int32_t level)
{
    // The factor is a single-precision constant applied in double precision, so that level 200 gives 254.
    constexpr float kFadeFactor = 0.005f;
    // The cast drops the fraction, so level 100 gives 127.
    return static_cast<int>(level * static_cast<double>(kFadeFactor) * 255.0);
}

// Truncates at every step and carries no fraction over: from level 10, 1.5 ticks lead to 11 when
// fading in and 8 when fading out. Other modes leave the level alone, and no limits are applied
// here.
void CScene::StepFade(float ticks)
{
    if (m_fadeMode == kFadingIn)
        m_fadeLevel = static_cast<int32_t>(static_cast<float>(m_fadeLevel) + ticks);
    else if (m_fadeMode == kFadingOut)
        m_fadeLevel = static_cast<int32_t>(static_cast<float>(m_fadeLevel) - ticks);
}

// Multiplies texture and vertex colour, alpha included, so the vertex alpha can fade a picture.
// The previous states are not saved, so later drawing must set what it needs.
int CScene::SetRenderStates2D(IDirect3DDevice8* device)
{
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // Ends the texture cascade, so a second stage left on by earlier drawing has no effect.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    return SceneResult::kOk;
}

// Refills the given sprite and returns it, or has the registry create one when into is null.
CGUISprite* CScene::BuildScreenPicture(int firstImage, CGUISprite* into)
{
    const CGUIImage picture = ComposeScreenPicture(firstImage);
    if (!into)
        return GetSpriteRegistry().CreateSprite(picture, kScreenPictureLevels);
    into->Create(picture, kScreenPictureLevels);
    return into;
}

int CScene::ScreenPictureX()
{
    return ScreenPicturePlace().x;
}

int CScene::ScreenPictureY()
{
    return ScreenPicturePlace().y;
}
