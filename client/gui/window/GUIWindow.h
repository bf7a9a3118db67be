#pragma once

#include "client/engine/graphics/device/Direct3D.h"
#include "client/gui/core/GUIForm.h"

#include <memory>

class CFontTextObject;
class CGUISprite;
class CGUIWindowCloseButton;
class CGUIWindowMinButton;

enum class GUIWindowState
{
    Normal,
    Collapsed,
    Iconic,
};

/// The base of every dialog window: a form with a frame (a title bar with a caption and up to two buttons), a body
/// drawn as a sprite or filled with the back colour, and three states. Types 4 to 7 frame the window as 0 to 3 do;
/// derived windows read the type back to tell them apart.
///
/// Set a window up in this order: construct, size and place it, SetFrameType, the title and background sprites,
/// the controls, Show. The frame is laid out at the first draw after SetFrameType: a title bar without a sprite then
/// adds 20 pixels to the height, and a background sprite gives the window its size.
class CGUIWindow : public CGUIForm
{
public:
    static constexpr uint32_t kDefaultBackColor = 0xF7C4C4C4;
    static constexpr int kFilledTitleHeight = 20;

    CGUIWindow();
    ~CGUIWindow() override;

    int SetFrameType(int frameType);
    int GetFrameType() const override { return m_frameType; }
    bool HasTitleBar() const { return m_frameType % 4 != 0; }
    int GetTitleHeight() const { return m_titleHeight; }

    // Sprites are borrowed; null draws the filled part instead.
    void SetTitleSprite(CGUISprite* sprite) { m_titleSprite = sprite; }
    void SetBackgroundSprite(CGUISprite* sprite) { m_backgroundSprite = sprite; }
    /// The caller releases the sprite.
    CGUISprite* TakeBackgroundSprite();
    CGUISprite* GetBackgroundSprite() const { return m_backgroundSprite; }
    void SetTitleIconSprite(CGUISprite* sprite) { m_titleIconSprite = sprite; }
    void SetIconicSprite(CGUISprite* sprite) { m_iconicSprite = sprite; }

    void SetCaption(std::string_view text) override;
    GUIWindowState GetWindowState() const { return m_state; }
    /// Records the current size as the normal one, then applies the state.
    virtual void SetWindowState(GUIWindowState state);
    virtual void BuildFrame(int frameType);
    GUISize GetNormalSize() const { return m_normalSize; }
    /// Null until the frame asks for them.
    CGUIWindowCloseButton* GetCloseButton() const { return m_closeButton.get(); }
    CGUIWindowMinButton* GetMinButton() const { return m_minButton.get(); }

    void Show(bool visible) override;
    void OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnResize(CGUIObject* sender) override;
    void DrawBackground(CGUIObject* sender, const GUIRect& rect) override;
    void DrawForeground(CGUIObject* sender, const GUIRect& rect) override;

    /// Once a frame, with the scene's device; most windows draw nothing and return 0.
    virtual int DrawOnDevice(IDirect3DDevice8* device) = 0;
    /// Drawn by the in-game scene after the GUI, for each of its visible windows.
    virtual int DrawOverlay(IDirect3DDevice8* device) = 0;

protected:
    void LayoutFrame();
    void FillTitleBar(int x, int y);
    void CreateCloseButton();
    void CreateMinButton();
    void SetStateNormal();
    void SetStateCollapsed();
    void SetStateIconic();

private:
    /// Hides the children that show, and remembers them for the return to the normal state.
    void HideChildrenForState();

    GUISize m_normalSize;
    int m_titleHeight = 0;
    bool m_frameDirty = false;
    std::unique_ptr<CFontTextObject> m_captionText;
    CGUISprite* m_titleSprite = nullptr;
    CGUISprite* m_backgroundSprite = nullptr;
    CGUISprite* m_titleIconSprite = nullptr;
    CGUISprite* m_iconicSprite = nullptr;
    std::unique_ptr<CGUIWindowCloseButton> m_closeButton;
    std::unique_ptr<CGUIWindowMinButton> m_minButton;
    std::vector<GUIRef<CGUIObject>> m_hiddenByState;
    GUIWindowState m_state = GUIWindowState::Normal;
    int m_frameType = 0;
};
