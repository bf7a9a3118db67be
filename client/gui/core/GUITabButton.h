#pragma once

#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/widgets/GUICheckBox.h"

class CGUIRadioGroup;

/// One tab of a strip: a check box with a picture for each draw state, its caption centred on it. It clears its group
/// before it flips, so a click can check it but never uncheck it. A checked tab shows its pressed picture.
class CGUITabButton : public CGUICheckBox
{
public:
    explicit CGUITabButton(CGUIRadioGroup& group);

    CGUIRadioGroup& GetGroup() const { return m_group; }

    /// The tab takes the rectangle's size. `state` is 0 normal, 1 pressed, 2 hover, 3 disabled.
    void SetImage(int sheet, const SheetRect& rect, int state);

    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnResize(CGUIObject* sender) override;

protected:
    int ImageIndex(GUIDrawState state) const override;

private:
    CGUIRadioGroup& m_group;
};
