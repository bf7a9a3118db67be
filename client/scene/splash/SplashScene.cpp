#include "client/scene/splash/SplashScene.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/scene/SceneMgr.h"
#include "common/base/GameTimers.h"

CSplashScene::CSplashScene() : CScene(kSplash), m_x(ScreenPictureX()), m_y(ScreenPictureY()) {}

int CSplashScene::Create()
{
    // The relog command comes back here: the picture is built anew into the sprite of the first time.
    m_picture = BuildScreenPicture(kFirstImage, m_picture);
    BeginFadeIn();
    return SceneResult::kOk;
}

int CSplashScene::Render(IDirect3DDevice8* device)
{
    const float ticks = GetTimerTicks(GameTimer::Game);
    SetRenderStates(device);
    if (m_fadeMode == kFadingIn)
    {
        StepFade(ticks);
        if (m_picture)
        {
            if (m_fadeLevel > kFadeFull)
                m_picture->Draw(m_x, m_y);
            else
                m_picture->DrawEx(m_x, m_y, static_cast<uint8_t>(FadeAlpha(m_fadeLevel)), 0xFFFFFFFF);
        }
    }
    return SceneResult::kOk;
}

int CSplashScene::Update()
{
    if (m_fadeMode == kFadingIn && m_fadeLevel <= kFadeFull)
        return SceneResult::kFail;
    CSceneMgr& scenes = GetSceneMgr();
    scenes.SetScene(kLogin);
    return scenes.CallCreate() < 0 ? SceneResult::kFail : SceneResult::kOk;
}
