#pragma once

#include "client/gui/core/GUIObject.h"

/// The base of leaf controls, which draw themselves according to their draw state.
class CGUIControl : public CGUIObject
{
public:
    explicit CGUIControl(CGUIForm* parentForm, GUIKind kind = GUIKind::Control) : CGUIObject(parentForm, kind)
    {
        SetSize(kDefaultWidth, kDefaultHeight);
    }

    void Render(int x, int y) override
    {
        if (IsVisible())
            DrawState(this, RectAt(x, y), GetDrawState());
    }

    virtual void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state)
    {
        Notify(onDraw, sender, rect, state);
    }

    GUIDrawCallback onDraw;
};
