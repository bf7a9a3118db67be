#pragma once

#include "client/gui/core/GUIRoot.h"
#include "client/gui/core/GUITypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CGUIForm;
class CGUIObject;
class CGUIPanel;
class CGUITooltipBox;
class CGUITooltipList;

using GUINotifyCallback = std::function<void(CGUIObject* sender)>;
using GUIButtonCallback = std::function<void(CGUIObject* sender, GUIMouseButton, GUIModifier, int x, int y)>;
using GUIKeyCallback = std::function<void(CGUIObject* sender, int key, GUIModifier)>;
using GUIRectCallback = std::function<void(CGUIObject* sender, const GUIRect&)>;
using GUIDrawCallback = std::function<void(CGUIObject* sender, const GUIRect&, GUIDrawState)>;
using GUIDrawItemCallback = std::function<void(CGUIObject* sender, int index, const GUIRect&, bool selected)>;

/// The base of every GUI element. An event first runs the object's own callback, then goes to its listener with the
/// object as sender; either may destroy the object. Pointer events are ignored while it is disabled or was last drawn
/// so. Presses and clicks come in the object's coordinates (a press while it holds the capture in its form's), moves
/// and releases in its form's.
class CGUIObject : public CGUIRoot
{
public:
    static constexpr int kOpaque = 255;

    explicit CGUIObject(CGUIForm* parentForm = nullptr, GUIKind kind = GUIKind::Object);

    CGUIForm* GetParentForm() const { return m_parentForm; }
    void SetKind(GUIKind kind) { m_kind = kind; }
    GUIKind GetKind() const { return m_kind; }
    virtual void SetListener(CGUIObject* listener) { m_listener = listener; }
    CGUIObject* GetListener() const { return m_listener; }
    void SetPanel(CGUIPanel* panel);
    CGUIPanel* GetPanel() const { return m_panel; }

    /// The position is relative to the panel or form that holds the object; a form's is on the screen.
    virtual void SetX(int x) { m_x = x; }
    virtual void SetY(int y) { m_y = y; }
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    void SetPosition(int x, int y);
    void SetSize(int width, int height);
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    GUIRect GetRect() const { return RectAt(m_x, m_y); }
    GUIRect RectAt(int x, int y) const { return {x, y, x + m_width, y + m_height}; }
    /// Where a control lies in its form, through however many panels.
    GUIPoint GetPositionInForm() const;
    bool IsHit(int x, int y) const { return m_visible && GetRect().Contains(x, y); }

    virtual void SetAlpha(int alpha);
    virtual void SetBackColor(uint32_t color) { m_backColor = color; }
    virtual void SetTextColor(uint32_t color) { m_textColor = color; }
    virtual void SetBorderColor(uint32_t color) { m_borderColor = color; }
    int GetAlpha() const { return m_alpha; }
    uint32_t GetBackColor() const { return m_backColor; }
    uint32_t GetTextColor() const { return m_textColor; }
    uint32_t GetBorderColor() const { return m_borderColor; }

    virtual void Show(bool visible);
    virtual void Enable(bool enabled);
    bool IsVisible() const { return m_visible; }
    bool IsEnabled() const { return m_enabled; }
    bool IsMouseOver() const { return m_mouseOver; }
    void SetPressed(bool pressed) { m_pressed = pressed; }
    bool IsPressed() const { return m_pressed; }
    /// Whether a click reached a callback or the listener since the last move or release.
    bool WasClicked() const { return m_clicked; }
    /// Disables the object, without the callback, to show a check box's value read-only.
    void SetCheckState(int state);
    int GetCheckState() const { return m_checkState; }
    /// Also records the state as the one last drawn.
    GUIDrawState GetDrawState();

    void SetUserWord(intptr_t value) { m_userWord = value; }
    intptr_t GetUserWord() const { return m_userWord; }
    void SetHint(std::string_view text) { m_hint = text; }
    const std::string& GetHint() const { return m_hint; }
    void SetHasHint(bool hasHint) { m_hasHint = hasHint; }
    bool HasHint() const { return m_hasHint; }
    /// The first call adds a box to `list` and fixes its anchor; later ones only refill it.
    void SetTooltip(CGUITooltipList& list, std::string_view text, int id, int placement);
    CGUITooltipBox* GetTooltip() const { return m_tooltip; }

    void BeginCapture();
    /// Ends the capture whoever holds it.
    void EndCapture();

    virtual void OnClick(CGUIObject* sender, int x, int y);
    /// What a click at that point, in this object's coordinates, comes to: the object itself unless it passes the
    /// click on to a child.
    virtual CGUIObject* ClickTargetAt(int /*x*/, int /*y*/) { return this; }
    virtual void OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y);
    virtual void OnMouseEnter(CGUIObject* sender);
    virtual void OnMouseLeave(CGUIObject* sender);
    virtual void OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y);
    virtual void OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y);
    virtual void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y);
    virtual void OnKeyDown(CGUIObject* sender, int key, GUIModifier modifier);
    virtual void OnKeyUp(CGUIObject* sender, int key, GUIModifier modifier);
    virtual void OnShow(CGUIObject* sender);
    virtual void OnHide(CGUIObject* sender);
    virtual void OnResize(CGUIObject* sender);
    virtual void OnAlphaChanged(CGUIObject* /*sender*/) {}
    /// Draws at a position on the screen.
    virtual void Render(int /*x*/, int /*y*/) {}

    GUIButtonCallback onMouseDown;
    GUIButtonCallback onMouseUp;
    GUIButtonCallback onDoubleClick;
    std::function<void(CGUIObject* sender, GUIModifier, int x, int y)> onMouseMove;
    /// Only a click that runs this callback plays the click sound.
    std::function<void(CGUIObject* sender, int x, int y)> onClick;
    GUINotifyCallback onShow;
    GUINotifyCallback onHide;
    GUINotifyCallback onEnable;
    GUINotifyCallback onDisable;
    GUINotifyCallback onMouseEnter;
    GUINotifyCallback onMouseLeave;
    GUIKeyCallback onKeyDown;
    GUIKeyCallback onKeyUp;

protected:
    static constexpr int kDefaultWidth = 80;
    static constexpr int kDefaultHeight = 16;

    bool IsActive() const { return m_visible && m_enabled; }
    void SetParentForm(CGUIForm* form);
    /// Without OnResize, for an object that sizes itself to what it shows.
    void SetSizeQuietly(int width, int height)
    {
        m_width = width;
        m_height = height;
    }

    /// Runs `action` and tells whether this object outlived it.
    template <typename Action>
    bool Survives(Action action)
    {
        const auto lifetime = Lifetime();
        action();
        return !lifetime.expired();
    }

    /// Runs `callback` if it is set, and tells whether this object outlived it.
    template <typename Callback, typename... Arguments>
    bool Notify(const Callback& callback, Arguments... arguments)
    {
        return !callback || Survives([&] { callback(arguments...); });
    }

private:
    template <typename Event, typename... Arguments>
    bool Forward(Event event, Arguments... arguments);
    bool TakesPointer() const { return m_enabled && m_drawState < GUIDrawState::Disabled; }
    void ReportHint();

    GUIKind m_kind;
    GUIRef<CGUIForm> m_parentForm;
    GUIRef<CGUIPanel> m_panel;
    GUIRef<CGUIObject> m_listener;
    GUIRef<CGUITooltipBox> m_tooltip;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    int m_alpha = kOpaque;
    uint32_t m_backColor = 0xFFFFFFFF;
    uint32_t m_textColor = 0xFF000000;
    uint32_t m_borderColor = 0x00FF0000;
    GUIDrawState m_drawState = GUIDrawState::Normal;
    int m_checkState = 0;
    intptr_t m_userWord = 0;
    std::string m_hint;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_mouseOver = false;
    bool m_pressed = false;
    bool m_clicked = false;
    bool m_hasHint = false;
};
