/*
 * Adds nothing to CGUILabelBase except that the parent form may be left out.
 */
#pragma once

#include "client/gui/widgets/GUILabelBase.h"

/// The plain label.
class CGUILabel : public CGUILabelBase
{
public:
    explicit CGUILabel(CGUIForm* parentForm = nullptr) : CGUILabelBase(parentForm) {}
};
