#pragma once

#include "client/gui/sprite/SpriteRecord.h"
#include "client/gui/widgets/GUILabelBase.h"

#include <memory>

/// A label with a 2-D sprite record, such as a guild mark. A form's clicks pass over it to the form itself.
class CGUIIconLabel : public CGUILabelBase
{
public:
    explicit CGUIIconLabel(CGUIForm* parentForm = nullptr);

    /// Borrowed.
    virtual void SetIcon(const CSpriteRecord* icon) { m_icon = icon; }
    virtual void ClearIcon() { m_icon = nullptr; }
    const CSpriteRecord* GetIcon() const { return m_icon; }
    /// A record that the label keeps and draws.
    void SetOwnedIcon(std::unique_ptr<CSpriteRecord> icon);
    /// Sets the blending that a translucent icon needs before drawing it.
    void SetBlendStates(bool blend) { m_blendStates = blend; }

    void DrawText(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    const CSpriteRecord* m_icon = nullptr;
    std::unique_ptr<CSpriteRecord> m_ownedIcon;
    bool m_blendStates = false;
};
