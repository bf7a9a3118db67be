/*
 * Owns the nation choice dialog and shows or hides it as the scene is entered or left; the dialog
 * does its own work.
 */
#include "client/scene/choice/ChoiceScene.h"

#include "client/scene/choice/NationChoiceDlg.h"

CChoiceScene::CChoiceScene() : CScene(kChoice) {}

CChoiceScene::~CChoiceScene() = default;

int CChoiceScene::Create()
{
    m_dialog = std::make_unique<CNationChoiceDlg>();
    return SceneResult::kOk;
}

int CChoiceScene::Release()
{
    m_dialog.reset();
    return SceneResult::kOk;
}

int CChoiceScene::Enter()
{
    // After `Release` the dialog is gone, so entering again has to rebuild it.
    if (!m_dialog)
        Create();
    m_dialog->Show(true);
    return SceneResult::kOk;
}

int CChoiceScene::Leave()
{
    if (m_dialog)
        m_dialog->Show(false);
    return SceneResult::kOk;
}
