#pragma once

#include "client/gui/widgets/GUIButton.h"

class CGUIWindow;

/// The title bar's close button: hides its window, unless it is disabled.
class CGUIWindowCloseButton : public CGUIButton
{
public:
    explicit CGUIWindowCloseButton(CGUIWindow* window);

    void OnClick(CGUIObject* sender, int x, int y) override;
    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    CGUIWindow* m_window;
};

/// The title bar's collapse button: collapses its window, or brings it back to normal.
class CGUIWindowMinButton : public CGUIButton
{
public:
    explicit CGUIWindowMinButton(CGUIWindow* window);

    void OnClick(CGUIObject* sender, int x, int y) override;
    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    CGUIWindow* m_window;
};
