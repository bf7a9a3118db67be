#pragma once

#include "client/gui/list/GUITabBase.h"

/// The tab strip that windows create; tabs are added with AddTab and chosen with Select.
class CGUITabControl : public CGUITabBase
{
public:
    explicit CGUITabControl(CGUIForm* parentForm) : CGUITabBase(parentForm) {}
};
