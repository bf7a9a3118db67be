/*
 * Runs the character select as a scene: it owns the windows and the notice at the bottom left,
 * starts and stops the music, and passes the work of each frame on to the game process.
 * MakeWindows builds most of the windows at first need, and entering and leaving merely show and
 * hide them, so they outlive a visit. The creation window is made apart from them: SetChoice
 * builds it for one race and replaces it when the race changes.
 */
#include "client/scene/charselect/CharSelectScene.h"

#include "client/core/GameData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/sound/SoundMgr.h"
#include "client/engine/sound/StreamingSound.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/process/GameProcess.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/text/FontTextObject.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/scene/charselect/CharCreateDlg.h"
#include "client/scene/charselect/CharDeleteDlg.h"
#include "client/scene/charselect/CharSelectDlg.h"
#include "client/scene/charselect/ChoiceListDlg.h"
#include "client/scene/charselect/NationBadgeDlg.h"
#include "client/scene/loading/LoadingScreen.h"
#include "client/scene/SceneMgr.h"
#include "common/base/File.h"

#include <string>

namespace
{
constexpr int kNoticeText = 3574;
constexpr int kNoticeHeight = 16;

CStreamingSound* FindMusic()
{
    return CSoundMgr::GetInstance().GetStreamingSound(CharSelectMusicPath());
}

// Accepts null because a window may not have been made yet: the creation window, for one, exists
// only after SetChoice.
void ShowWindow(CGUIWindow* window, bool shown)
{
    if (window)
        window->Show(shown);
}
} // namespace

std::string CharSelectMusicPath()
{
    return JoinPath(GetDataPaths().InstallFolder, CCharSelectScene::kMusicFile);
}

CCharSelectScene::CCharSelectScene() : CScene(kCharSelect) {}

CCharSelectScene::~CCharSelectScene() = default;

void CCharSelectScene::MakeWindows()
{
    // The select window stands for the whole group: the members below are made together, so one
    // check keeps a second call from making them again.
    if (m_selectDlg)
        return;
    m_selectDlg = std::make_unique<CCharSelectDlg>();
    m_deleteDlg = std::make_unique<CCharDeleteDlg>();
    m_channelDlg = std::make_unique<CChoiceListDlg>();
    m_badge = std::make_unique<CNationBadgeDlg>();
    m_notice = std::make_unique<CGUILabel>();
    const CGUIManager* gui = CGUIManager::GetInstance();
    // 30 pixels in from the left and up from the bottom, so y is 570 on a screen 600 high.
    m_notice->SetPosition(30, (gui ? gui->GetScreenHeight() : 600) - 30);
    m_notice->SetTextColor(0xFFFFFFFF);
    m_notice->SetAutoSize(true);
    m_notice->GetTextObject().SetDrawType(TextDrawType::Border);
    m_notice->SetText(TableText(kNoticeText));
}

void CCharSelectScene::SetChoice(int32_t race)
{
    // The creation window is made after this screen's other windows.
    MakeWindows();
    // Another account after the relog command may be of the other race.
    if (m_createDlg && m_createDlg->GetRace() == race)
        return;
    // Assigning alone would build the new window while the old one still lives; the reset destroys
    // the old one first.
    m_createDlg.reset();
    m_createDlg = std::make_unique<CCharCreateDlg>(race);
}

void CCharSelectScene::ShowModeDialog(int32_t nation)
{
    MakeWindows();
    m_badge->SetNation(nation);
}

void CCharSelectScene::ShowBadgeAndNotice()
{
    MakeWindows();
    m_badge->Show(true);
    m_notice->Show(true);
}

void CCharSelectScene::HideBadgeAndNotice()
{
    if (!m_badge)
        return;
    m_badge->Show(false);
    m_notice->Show(false);
}

int CCharSelectScene::Enter()
{
    MakeWindows();
    if (CStreamingSound* music = FindMusic())
    {
        music->SetLooping(true);
        music->Play();
        const CGameData* game = FindGameData();
        // The mute option is read after Play and stops the stream again; without game data the
        // music plays.
        if (game && game->GetOptions().musicMute)
            music->Stop();
    }
    ShowWindow(m_selectDlg.get(), true);
    ShowBadgeAndNotice();
    ShowWindow(m_channelDlg.get(), false);
    ShowWindow(m_deleteDlg.get(), false);

    const CGameData* game = FindGameData();
    CPostEffect* post = CSceneLayer::GetPostEffect();
    // Relogin only: the three effects are unlocked and switched off, then after-image and
    // saturation come back on if the hit points are 0. Negative stays off.
    if (game && game->account.relogin != 0 && post)
    {
        for (const ScreenEffect effect : {ScreenEffect::AfterImage, ScreenEffect::Negative, ScreenEffect::Saturation2})
        {
            post->SetLocked(effect, false);
            post->SetEffect(effect, false);
        }
        if (game->characterSelect.currentHitPoints == 0)
        {
            post->SetEffect(ScreenEffect::AfterImage, true);
            post->SetEffect(ScreenEffect::Saturation2, true);
        }
    }
    return SceneResult::kOk;
}

int CCharSelectScene::Leave()
{
    if (CStreamingSound* music = FindMusic())
        music->Stop();
    ShowWindow(m_createDlg.get(), false);
    ShowWindow(m_selectDlg.get(), false);
    ShowWindow(m_deleteDlg.get(), false);
    ShowWindow(m_channelDlg.get(), false);
    ShowWindow(m_badge.get(), false);
    if (m_notice)
        m_notice->Show(false);
    return SceneResult::kOk;
}

int CCharSelectScene::Render(IDirect3DDevice8* device)
{
    if (CGameProcess* process = GetGameProcess())
        process->RenderCharSelectWorld(device);
    // Drawn after the world so that it lies on top. The box is as wide as the text: from left 30,
    // a text of 200 pixels ends at 230.
    if (m_notice && m_notice->IsVisible())
    {
        const int left = m_notice->GetX();
        const int top = m_notice->GetY();
        m_notice->DrawText(m_notice.get(),
                           {left, top, left + TextPixelWidth(TableText(kNoticeText)), top + kNoticeHeight},
                           GUIDrawState::Normal);
    }
    return SceneResult::kOk;
}

int CCharSelectScene::RenderWindows(IDirect3DDevice8* device)
{
    if (CLoadingScreen* loading = CLoadingScreen::GetInstance())
        loading->Render(device);
    // Last, so that the tooltip lies over the loading screen.
    DrawCurrentTooltip(device);
    return SceneResult::kOk;
}

int CCharSelectScene::Update()
{
    if (CGameProcess* process = GetGameProcess())
        process->UpdateCharSelect();
    // The boxes are updated before the focus is handed back, so a box that closes in this frame
    // already counts as gone below.
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    if (boxes.GetCount() > 0)
        boxes.Update();
    if (m_deleteDlg)
        m_deleteDlg->RefocusAfterRefusal();
    return SceneResult::kOk;
}

void CCharSelectScene::RestoreInputFocus()
{
    if (m_createDlg)
        m_createDlg->RefocusAfterRefusal();
    if (m_deleteDlg)
        m_deleteDlg->RefocusAfterRefusal();
}

CCharSelectScene* FindCharSelectScene()
{
    // Null without a scene manager, and dynamic_cast gives null for a missing scene or one of
    // another type, so the result has to be checked.
    return HasSceneMgr() ? dynamic_cast<CCharSelectScene*>(GetSceneMgr().FindScene(CScene::kCharSelect)) : nullptr;
}
