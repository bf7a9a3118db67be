#pragma once

#include <cstdint>

struct IDirect3DDevice8;
class CGUISprite;

/// Result codes of the scene operations, in the manner of the device's own.
namespace SceneResult
{
constexpr int kOk = 0;
constexpr int kFail = static_cast<int>(0x80004005u);
} // namespace SceneResult

/// One screen of the client: splash, login, nation choice, character select or the world. The scene manager owns
/// every scene for the whole run and keeps one current; a switch runs `Leave` on the old scene and `Enter` on the new
/// one and creates or destroys nothing.
///
/// Every operation answers 0 on success or a negative code; `Create`'s negative result stops the caller's sequence.
class CScene
{
public:
    /// Identifiers, equal to the scenes' places in the manager's list.
    enum Id : int32_t
    {
        kSplash = 0,
        kLogin = 1,
        kChoice = 2,
        kCharSelect = 3,
        kGame = 4,
    };

    /// Full opacity of a fade; a fade-in is done once the level has passed it.
    static constexpr int kFadeFull = 200;

    enum FadeMode : int32_t
    {
        kNoFade = -1,
        kFadingIn = 0,
        kFadingOut = 1,
    };

    explicit CScene(int32_t id) : m_id(id) {}
    virtual ~CScene() = default;
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    /// Device states for the scene's own drawing.
    virtual int SetRenderStates(IDirect3DDevice8* device) = 0;
    /// The background or world pass, before the GUI forms.
    virtual int Render(IDirect3DDevice8* device) = 0;
    /// The pass after the GUI forms.
    virtual int RenderWindows(IDirect3DDevice8* device) = 0;
    /// Per-frame logic; the frame loop ignores the result.
    virtual int Update() = 0;
    /// Builds what the scene shows.
    virtual int Create() = 0;
    virtual int Destroy() = 0;
    virtual int Release() = 0;
    virtual int MsgProc(int32_t message, int32_t first, int32_t second, int32_t third) = 0;
    /// Shows the scene's windows and starts its music.
    virtual int Enter() = 0;
    /// Hides the scene's windows and stops its music.
    virtual int Leave() = 0;
    /// A message box has closed and left the keyboard to nobody, in this scene while it is current: the window that
    /// should type on takes it back.
    virtual void RestoreInputFocus() {}

    int32_t GetId() const { return m_id; }

    void BeginFadeIn()
    {
        m_fadeMode = kFadingIn;
        m_fadeLevel = 0;
    }
    void BeginFadeOut()
    {
        m_fadeMode = kFadingOut;
        m_fadeLevel = kFadeFull;
    }
    int32_t GetFadeLevel() const { return m_fadeLevel; }
    int32_t GetFadeMode() const { return m_fadeMode; }

    /// Alpha of a picture drawn at a fade level: the level times 0.005 times 255, truncated (200 gives 254).
    static int FadeAlpha(int32_t level);

    /// Device states for full-screen pictures: texture modulated by the diffuse colour, alpha blending, no culling.
    static int SetRenderStates2D(IDirect3DDevice8* device);

    /// Builds the 800 x 600 picture made of the nine interface images from `firstImage` on, as a sprite that the
    /// sprite registry owns. A missing image leaves its part of the picture empty. Given a picture built before, it
    /// builds into that sprite, so that a scene that builds its picture again holds no more than one.
    static CGUISprite* BuildScreenPicture(int firstImage, CGUISprite* into = nullptr);
    /// Where the 800 x 600 picture goes so that it is centred on the display.
    static int ScreenPictureX();
    static int ScreenPictureY();

protected:
    /// Steps the fade by the frame's `ticks` of the game timer, truncated: up while fading in, down while fading out.
    void StepFade(float ticks);

    int32_t m_fadeLevel = 0;
    int32_t m_fadeMode = kNoFade;

private:
    int32_t m_id;
};
