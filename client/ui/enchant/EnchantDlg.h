#pragma once

// The icons of the status effects that the own character carries, with a tooltip for the one under the cursor. An
// icon blinks in its last seconds. The window also keeps the small icons that the party window draws.

#include "client/engine/graphics/texture/Texture.h"
#include "client/gui/sprite/SpriteRecord.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <cstdint>
#include <memory>

class CGUITooltipBox;

class CEnchantDlg : public CGUIDialog
{
public:
    static constexpr size_t kIconCount = 64;

    CEnchantDlg(int x, int y);
    ~CEnchantDlg() override;

    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

    /// The party window's icon of an effect, or null.
    const CSpriteRecord* GetSmallIcon(int effect) const;
    /// The party window's icon of an effect, with its corner at (x, y); false when the effect has none.
    bool DrawSmallIcon(int effect, int x, int y) const;

    bool IsTooltipShown() const { return m_tooltipShown; }
    const CGUITooltipBox& GetTooltip() const { return *m_tooltip; }
    int GetBlinkPhase() const { return m_blinkPhase; }

private:
    void CreateIcons();
    /// Makes what the window covers of the world the place of the icons that it draws, or nothing without any.
    void CoverIcons();
    void DrawIcon(const CSpriteRecord& icon, int slot);

    bool m_tooltipShown = false;
    std::unique_ptr<CGUITooltipBox> m_tooltip;
    int m_blinkPhase = 0;
    uint32_t m_blinkTime = 0;
    std::array<std::unique_ptr<CSpriteRecord>, kIconCount> m_smallIcons;
    std::array<std::unique_ptr<CSpriteRecord>, kIconCount> m_largeIcons;
    CTexture m_smallSheet;
    CTexture m_largeSheet;
    CHudSprites m_sprites;
};
