#pragma once

#include "client/scene/Scene.h"

#include <memory>
#include <string>

class CCharCreateDlg;
class CCharDeleteDlg;
class CCharSelectDlg;
class CChoiceListDlg;
class CGUILabel;
class CNationBadgeDlg;

/// Scene 3: the character select with character creation. The account's characters stand in a small world that the
/// game process loads and runs; the scene owns this screen's windows, plays its music while it is current, and draws
/// the world, the notice at the bottom left and, last, the loading picture. Its windows are made once, when an account
/// has logged in (the reply that names its nation) or the scene is first entered, whichever comes first: the login
/// shows none of them, and a start that made them would wait for every one of their textures before the login.
class CCharSelectScene : public CScene
{
public:
    static constexpr char kMusicFile[] = "sound\\Bgm\\CharSel_815.ogg";

    CCharSelectScene();
    ~CCharSelectScene() override;

    int SetRenderStates(IDirect3DDevice8* /*device*/) override { return SceneResult::kOk; }
    int Render(IDirect3DDevice8* device) override;
    int RenderWindows(IDirect3DDevice8* device) override;
    /// The game process's character-select frame, then the message boxes.
    int Update() override;
    int Create() override { return SceneResult::kOk; }
    int Destroy() override { return SceneResult::kOk; }
    int Release() override { return SceneResult::kOk; }
    int MsgProc(int32_t, int32_t, int32_t, int32_t) override { return SceneResult::kOk; }
    int Enter() override;
    int Leave() override;
    /// The creation or the delete window that a refusal's box closed over takes the keyboard back.
    void RestoreInputFocus() override;

    /// Makes the select, delete and channel windows, the nation badge and the notice, unless they exist already. Until
    /// then their getters answer null.
    void MakeWindows();
    /// Makes the creation window for that race, unless one exists for it already.
    void SetChoice(int32_t race);
    /// Shows the account's nation in the badge.
    void ShowModeDialog(int32_t nation);
    void ShowBadgeAndNotice();
    void HideBadgeAndNotice();

    CCharCreateDlg* GetCreateDlg() const { return m_createDlg.get(); }
    CCharSelectDlg* GetSelectDlg() const { return m_selectDlg.get(); }
    CCharDeleteDlg* GetDeleteDlg() const { return m_deleteDlg.get(); }
    CChoiceListDlg* GetChannelDlg() const { return m_channelDlg.get(); }
    CNationBadgeDlg* GetBadge() const { return m_badge.get(); }
    CGUILabel* GetNotice() const { return m_notice.get(); }

private:
    std::unique_ptr<CCharCreateDlg> m_createDlg;
    std::unique_ptr<CCharSelectDlg> m_selectDlg;
    std::unique_ptr<CCharDeleteDlg> m_deleteDlg;
    std::unique_ptr<CChoiceListDlg> m_channelDlg;
    std::unique_ptr<CNationBadgeDlg> m_badge;
    /// Belongs to no form: the scene draws it itself.
    std::unique_ptr<CGUILabel> m_notice;
};

/// The music of the character select under the install folder.
std::string CharSelectMusicPath();

/// The character-select scene of the scene manager, or null.
CCharSelectScene* FindCharSelectScene();
