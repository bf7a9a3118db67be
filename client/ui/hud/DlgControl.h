#pragma once

// The main button bar: the picture buttons that open the main in-game windows, a small button that turns the bar
// between its horizontal and vertical layouts, and an animated twin of the siege-time button that shows while a war
// is on.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

class CGUIHintButton;

class CDlgControl : public CGUIDialog
{
public:
    static constexpr GUISize kHorizontalSize = {245, 41};
    static constexpr GUISize kVerticalSize = {41, 268};

    enum class Control
    {
        MiniMap = 0,
        CharInfo = 1,
        Community = 2,
        Inventory = 3,
        Guild = 4,
        SiegeTime = 5,
        Unused = 6,
        Help = 7,
        SystemMenu = 8,
        Layout = 9,
        War = 10, ///< Acts as the siege-time button.
    };

    CDlgControl(int x, int y, int vertical);
    ~CDlgControl() override;

    void ToggleLayout();
    int IsVertical() const { return m_vertical; }
    /// 0 the plain siege-time button; 1 the war animation; 2 the siege animation.
    void SetWarButton(int mode);
    void OnButtonClick(Control button);

    CGUIHintButton& GetWarButton() const { return *m_warButton; }

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void PlaceButtons(bool vertical);
    bool IsBlocked() const;

    CHudSprites m_sprites;
    CGUISprite* m_horizontalBackground = nullptr;
    CGUISprite* m_verticalBackground = nullptr;
    CGUIHintButton* m_warButton = nullptr;
    int m_vertical = 0;
};

CDlgControl* GetDlgControl();
