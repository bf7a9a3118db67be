#pragma once

#include "client/gui/core/GUIObject.h"
#include "client/gui/ime/IMEEditBuffer.h"

/// The core of a single-line text field. Its buffer does the editing; the core ties that to the keyboard focus and
/// works out what part of the text shows and where the caret and the selection lie. Derived edits do the drawing.
class CGUIEditBase : public CGUIObject
{
public:
    explicit CGUIEditBase(CGUIForm* parentForm);

    void SetText(std::string_view text) { m_buffer.SetText(text); }
    const std::string& GetText() const { return m_buffer.GetText(); }
    /// In bytes.
    void SetMaxLength(size_t length);
    void SetNumbersOnly(bool numbersOnly) { m_buffer.SetNumbersOnly(numbersOnly); }
    void SetEnglishMode(bool english) { m_buffer.SetEnglishMode(english); }
    /// Shown in place of every byte; 0 for none.
    void SetPasswordMode(char mask);
    /// Shows 1234567 as 1,234,567.
    void SetDigitGrouping(bool grouping);
    CIMEEditBuffer& GetBuffer() { return m_buffer; }
    const CIMEEditBuffer& GetBuffer() const { return m_buffer; }

    void SetFocus();
    /// For the manager, when the focus moves.
    void SetFocusState(bool focused);
    bool HasFocus() const { return m_focused; }
    /// True if the edit has the focus and took the message, or its buffer did.
    bool HandleImeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void OnClick(CGUIObject* sender, int x, int y) override;
    void OnDoubleClick(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseDown(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnMouseMove(CGUIObject* sender, GUIModifier modifier, int x, int y) override;
    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnKeyDown(CGUIObject* sender, int key, GUIModifier modifier) override;
    void OnKeyUp(CGUIObject* sender, int key, GUIModifier modifier) override;
    void OnResize(CGUIObject* sender) override;
    void Render(int x, int y) override;

    virtual void OnSetFocus(CGUIObject* sender) { Notify(onSetFocus, sender); }
    virtual void OnKillFocus(CGUIObject* sender) { Notify(onKillFocus, sender); }
    virtual void DrawBackground(CGUIObject* sender, const GUIRect& rect) { Notify(onDrawBackground, sender, rect); }
    virtual void DrawSelection(CGUIObject* sender, const GUIRect& rect) { Notify(onDrawSelection, sender, rect); }
    virtual void DrawCaret(CGUIObject* sender, const GUIRect& rect) { Notify(onDrawCaret, sender, rect); }
    virtual void DrawText(CGUIObject* sender, const GUIRect& rect, std::string_view text)
    {
        Notify(onDrawText, sender, rect, text);
    }

    GUINotifyCallback onSetFocus;
    GUINotifyCallback onKillFocus;
    GUIRectCallback onDrawBackground;
    GUIRectCallback onDrawSelection;
    GUIRectCallback onDrawCaret;
    std::function<void(CGUIObject* sender, const GUIRect&, std::string_view text)> onDrawText;

protected:
    /// While the edit has the focus it sees every mouse message before the forms do, with the point on the screen;
    /// true takes the message.
    virtual bool TakeMouseMessage(UINT /*message*/, LPARAM /*lParam*/) { return false; }

private:
    /// Relative to the edit, and kept until the buffer, the size or a mode changes.
    struct Layout
    {
        uint32_t revision = 0;
        std::string shownText;
        GUIRect textRect;
        int caretX = 0;
        int selectionLeft = 0;
        int selectionRight = 0;
    };

    Layout ComputeLayout() const;

    CIMEEditBuffer m_buffer;
    std::optional<Layout> m_layout;
    size_t m_caretLimit = kDefaultWidth; ///< The caret shows only before this byte.
    char m_passwordMask = 0;
    bool m_groupsDigits = false;
    bool m_focused = false;
};
