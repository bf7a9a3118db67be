#pragma once

#include "client/gui/core/GUICheckBoxBase.h"

#include <array>

class CGUISprite;

/// A check box with six pictures: unchecked, checked, disabled, spare, and disabled showing a set or a clear value.
class CGUICheckBoxCore : public CGUICheckBoxBase
{
public:
    static constexpr int kImageCount = 6;

    explicit CGUICheckBoxCore(CGUIForm* parentForm) : CGUICheckBoxBase(parentForm) {}

    /// A state outside 0-5 is ignored.
    void SetImageDirect(CGUISprite* sprite, int state);
    CGUISprite* GetImage(int state) const;

    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

protected:
    /// The picture that a draw state shows.
    virtual int ImageIndex(GUIDrawState state) const;

private:
    std::array<CGUISprite*, kImageCount> m_images{};
};
