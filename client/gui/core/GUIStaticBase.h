#pragma once

#include "client/gui/core/GUIObject.h"

/// Holds the text of a label or a gauge and reports when it changes.
class CGUIStaticBase : public CGUIObject
{
public:
    explicit CGUIStaticBase(CGUIForm* parentForm) : CGUIObject(parentForm, GUIKind::Static) {}

    /// The same text again costs only the comparison.
    void SetText(std::string_view text)
    {
        if (text != m_text)
            ChangeText(text);
    }

    const std::string& GetText() const { return m_text; }

    void Render(int x, int y) override
    {
        if (IsVisible())
            DrawText(this, RectAt(x, y), GetDrawState());
    }

    virtual void OnTextChanged(CGUIObject* sender) { Notify(onTextChanged, sender); }
    virtual void DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
    {
        Notify(onDraw, sender, rect, state);
    }

    GUINotifyCallback onTextChanged;
    GUIDrawCallback onDraw;

private:
    void ChangeText(std::string_view text);

    std::string m_text;
};
