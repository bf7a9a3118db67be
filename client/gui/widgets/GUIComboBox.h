#pragma once

#include "client/gui/widgets/GUIComboCore.h"

/// The combo box of the game's windows: a translucent black face and the skin pictures for the drop button unless
/// the window cuts its own.
class CGUIComboBox : public CGUIComboCore
{
public:
    explicit CGUIComboBox(CGUIForm* parentForm);

    /// A drop-button picture cut from an interface sheet, for a draw state 0-3.
    void SetImage(int sheet, const SheetRect& rect, int state);

    void DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawButton(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    CGUISprite* m_face = nullptr;
};
