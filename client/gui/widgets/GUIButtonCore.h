#pragma once

#include "client/gui/core/GUIControl.h"

#include <array>

class CGUISprite;

/// A control with a picture for each of the draw states normal, pressed, hover and disabled. The pictures belong to
/// the sprite registry.
class CGUIButtonCore : public CGUIControl
{
public:
    static constexpr int kStateCount = 4;

    explicit CGUIButtonCore(CGUIForm* parentForm) : CGUIControl(parentForm) {}

    /// A state outside 0-3 is ignored.
    void SetStateImage(int state, CGUISprite* sprite);
    bool HasStateImage(int state) const { return GetStateImage(state) != nullptr; }
    CGUISprite* GetStateImage(int state) const;
    /// When set, Relayout gives the button the size of its normal picture.
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }

    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    /// True if the button took a new size.
    virtual bool Relayout();

private:
    std::array<CGUISprite*, kStateCount> m_images{};
    bool m_autoSize = false;
};
