#pragma once

#include "client/gui/widgets/GUILabelBase.h"

class CGUISprite;

/// A label with a sprite drawn over its text. The sprite it holds when it goes is given back to the registry; one
/// replaced or cleared before is left to whoever made it.
class CGUIImageLabel : public CGUILabelBase
{
public:
    explicit CGUIImageLabel(CGUIForm* parentForm = nullptr) : CGUILabelBase(parentForm) {}
    ~CGUIImageLabel() override;

    virtual void SetSprite(CGUISprite* sprite);
    virtual void ClearSprite();
    CGUISprite* GetSprite() const { return m_sprite; }

    void DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    CGUISprite* m_sprite = nullptr;
};
