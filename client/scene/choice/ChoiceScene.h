#pragma once

#include "client/scene/Scene.h"

#include <memory>

class CNationChoiceDlg;

/// Scene 2: the nation choice of an account without characters. Its dialog is built as the scene is first entered,
/// unless `Create` built it before, and kept and shown whenever the scene is current.
class CChoiceScene : public CScene
{
public:
    CChoiceScene();
    ~CChoiceScene() override;

    int SetRenderStates(IDirect3DDevice8* /*device*/) override { return SceneResult::kOk; }
    int Render(IDirect3DDevice8* /*device*/) override { return SceneResult::kOk; }
    int RenderWindows(IDirect3DDevice8* /*device*/) override { return SceneResult::kOk; }
    int Update() override { return SceneResult::kOk; }
    /// Builds the dialog.
    int Create() override;
    int Destroy() override { return SceneResult::kOk; }
    /// Deletes the dialog.
    int Release() override;
    int MsgProc(int32_t, int32_t, int32_t, int32_t) override { return SceneResult::kOk; }
    int Enter() override;
    int Leave() override;

    CNationChoiceDlg* GetDialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CNationChoiceDlg> m_dialog;
};
