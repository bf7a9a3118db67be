#pragma once

#include "client/gui/core/GUIRadioGroup.h"

/// The tab strips of the large windows: a radio group, which draws nothing but its tabs, under a class of their own.
class CGUITabBase : public CGUIRadioGroup
{
public:
    explicit CGUITabBase(CGUIForm* parentForm) : CGUIRadioGroup(parentForm) {}
};
