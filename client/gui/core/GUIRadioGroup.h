#pragma once

#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUITabButton.h"

#include <optional>

/// A strip of tabs side by side, of which one is checked. A click on a tab is reported as the group's own.
class CGUIRadioGroup : public CGUIPanel
{
public:
    explicit CGUIRadioGroup(CGUIForm* parentForm) : CGUIPanel(parentForm, GUIKind::RadioGroup) {}

    /// The first tab starts checked. A width class from 2 to 5 gives the tab its pictures from the control sheet;
    /// without that sheet no tab is added.
    void AddTab(std::string_view text, int widthClass);
    /// Null out of range.
    CGUITabButton* GetTab(int index) const;
    /// The next tab added starts at the left again.
    void ShowTab(int index, bool visible);

    virtual void ClearAll();
    /// Ignores an index out of range.
    void Select(int index);
    /// With no tab checked, the last one known.
    int GetSelected();

    void DrawBackground(CGUIObject* /*sender*/, const GUIRect& /*rect*/, GUIDrawState /*state*/) override {}

private:
    std::vector<std::unique_ptr<CGUITabButton>> m_tabs;
    int m_nextTabX = 0;
    int m_selected = 0;
};
