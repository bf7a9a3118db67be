#pragma once

#include "client/scene/Scene.h"

#include <functional>
#include <memory>

class CCharSlotDlg;
class CLoginDlg;

/// What the application gives the login scene.
struct LoginSetup
{
    /// Opens the authentication link; the scene's constructor calls it.
    std::function<void()> connect;
    /// Of "VersionInfo.dat", sent with the account login.
    uint32_t clientVersion = 0;
};

/// Scene 1: the login picture with the ID and password window and the server choice. It fades in after the splash,
/// and fades out once the user login has succeeded, when it hands over to the character select or the nation
/// choice. The authentication link's handler calls its operations; the player's answers to its two questions arrive
/// in answer words that its update consumes once no login request is pending.
class CLoginScene : public CScene
{
public:
    static constexpr int kFirstImage = 32;

    explicit CLoginScene(LoginSetup setup = {});
    ~CLoginScene() override;

    int SetRenderStates(IDirect3DDevice8* device) override { return SetRenderStates2D(device); }
    int Render(IDirect3DDevice8* device) override;
    int RenderWindows(IDirect3DDevice8* /*device*/) override { return SceneResult::kOk; }
    int Update() override;
    int Create() override;
    int Destroy() override;
    int Release() override { return SceneResult::kOk; }
    int MsgProc(int32_t, int32_t, int32_t, int32_t) override { return SceneResult::kOk; }
    int Enter() override;
    int Leave() override;
    void RestoreInputFocus() override;

    /// Shows the login window again; the mode is not used.
    void SetLoginMode(int mode);
    void ShowWebSiteDlg(int /*show*/) {}
    /// Asks whether to choose a server.
    void ShowServerChoiceNotice();
    /// Asks to confirm the server chosen in the character-slot window.
    void ShowSlotConfirm();

    bool IsLoggedIn() const { return m_loggedIn; }
    void SetLoggedIn(bool loggedIn) { m_loggedIn = loggedIn; }

    CLoginDlg* GetLoginDlg() const { return m_loginDlg.get(); }
    /// The server and character-slot window, made when it is first asked for after the login window: the login
    /// shows without it. Null once the scene is destroyed.
    CCharSlotDlg* GetCharSlotDlg();
    CGUISprite* GetBackground() const { return m_background; }

private:
    void HandleServerQuestion();
    /// True when the frame's update ends here.
    bool HandleSlotConfirmation();

    std::unique_ptr<CLoginDlg> m_loginDlg;
    /// Owned by the sprite registry.
    CGUISprite* m_background = nullptr;
    std::unique_ptr<CCharSlotDlg> m_charSlotDlg;
    bool m_loggedIn = false;
    int m_x;
    int m_y;
    int32_t m_serverAnswer = 0;
    int32_t m_slotAnswer = 0;
};

/// The login scene of the scene manager, or null.
CLoginScene* FindLoginScene();
