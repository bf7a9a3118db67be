#pragma once

#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/list/GUIGridBase.h"

/// The text list of the game's windows. A scroll part without a picture for a state shows the skin of that state.
class CGUIListBox : public CGUIGridBase
{
public:
    CGUIListBox(CGUIForm* parentForm, bool hasScrollBar) : CGUIGridBase(parentForm, hasScrollBar) {}

    /// Borrowed; drawn under the rows.
    void SetBackground(CGUISprite* sprite) { m_background = sprite; }

    // Each cuts the picture of a state, 0 to 3, from an interface sheet.
    void SetScrollUpImage(int sheet, const SheetRect& rect, int state);
    void SetScrollThumbImage(int sheet, const SheetRect& rect, int state);
    void SetScrollDownImage(int sheet, const SheetRect& rect, int state);

    void DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    CGUISprite* m_background = nullptr;
};
