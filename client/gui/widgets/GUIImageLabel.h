#pragma once

#include "client/gui/widgets/GUILabelBase.h"

class CGUISprite;

/// A label with a sprite drawn over its text. The sprite goes back to the registry with the label.
class CGUIImageLabel : public CGUILabelBase
{
public:
    explicit CGUIImageLabel(CGUIForm* parentForm = nullptr) : CGUILabelBase(parentForm) {}
    ~CGUIImageLabel() override;

    /// Takes the sprite from the registry's keeping: the label releases it.
    virtual void SetSprite(CGUISprite* sprite);
    virtual void ClearSprite();
    CGUISprite* GetSprite() const { return m_sprite; }

    void DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    CGUISprite* m_sprite = nullptr;
};
