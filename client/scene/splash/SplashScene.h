#pragma once

#include "client/scene/Scene.h"

/// Scene 0: the start picture, which fades in from transparent and then hands over to the login scene. The relog
/// command of the chat window runs `Create` again, which builds the picture anew and restarts the fade.
class CSplashScene : public CScene
{
public:
    static constexpr int kFirstImage = 23;

    CSplashScene();

    int SetRenderStates(IDirect3DDevice8* device) override { return SetRenderStates2D(device); }
    /// Steps the fade by the frame's game ticks and draws the picture.
    int Render(IDirect3DDevice8* device) override;
    int RenderWindows(IDirect3DDevice8* /*device*/) override { return SceneResult::kOk; }
    /// E_FAIL while fading in; then switches to the login scene and creates it.
    int Update() override;
    int Create() override;
    int Destroy() override { return SceneResult::kOk; }
    int Release() override { return SceneResult::kOk; }
    int MsgProc(int32_t, int32_t, int32_t, int32_t) override { return SceneResult::kOk; }
    int Enter() override { return SceneResult::kOk; }
    int Leave() override { return SceneResult::kOk; }

    CGUISprite* GetPicture() const { return m_picture; }

private:
    /// Owned by the sprite registry.
    CGUISprite* m_picture = nullptr;
    int m_x;
    int m_y;
};
