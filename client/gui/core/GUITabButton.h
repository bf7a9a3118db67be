#pragma once

#include "client/gui/core/GUICheckBoxBase.h"

class CGUIRadioGroup;

/// One tab of a strip. It clears its group before it flips, so a click can check it but never uncheck it.
// TODO(E): derive from CGUICheckBox, which draws the caption, and cut the state images with SetImage.
class CGUITabButton : public CGUICheckBoxBase
{
public:
    CGUITabButton(CGUIRadioGroup& group, std::string_view caption);

    CGUIRadioGroup& GetGroup() const { return m_group; }
    const std::string& GetCaption() const { return m_caption; }

    void OnMouseUp(CGUIObject* sender, GUIMouseButton button, GUIModifier modifier, int x, int y) override;
    void OnResize(CGUIObject* sender) override;

private:
    CGUIRadioGroup& m_group;
    std::string m_caption;
};
