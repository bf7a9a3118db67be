#pragma once

// The bar of ten quick-slot cells, which shows one of the two pages of the player's twenty quick slots. Items and
// skills are dragged onto it; a cell is used with its number key, a right click or the joystick, and the pages are
// switched with two boxes or Z, X and the tilde key. The bar stands horizontal or vertical.
//
// The quick slots, the page and the selected skill belong to the game state; the bar draws them and turns clicks and
// keys into selections, uses and move requests.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

class CSlotItem;

class CQuickSlotDlg : public CGUIDialog
{
public:
    static constexpr int kCellCount = 10;
    static constexpr GUISize kHorizontalSize = {317, 41};
    static constexpr GUISize kVerticalSize = {41, 329};

    enum class Control
    {
        Rotate = 9,
        Close = 16,
        Page1 = 17,
        Page2 = 18,
    };

    CQuickSlotDlg(int x, int y, bool vertical);
    ~CQuickSlotDlg() override;

    void Rotate();
    bool IsVertical() const { return m_vertical; }
    void ShowPage1() { ShowPage(0); }
    void ShowPage2() { ShowPage(kCellCount); }
    void TogglePage();

    /// Uses the item of a quick slot, unless a shop is open, its cool-down runs or the character may not.
    static void UseItem(CSlotItem& slot);

    /// The cell under the window's point, or -1.
    int CellAt(int x, int y) const;
    bool IsOnEndCap(int x, int y) const;
    /// The screen point of a cell's top left corner, where a skill's icon lies.
    GUIPoint GetCellOrigin(int cell) const;

    void OnShow(CGUIObject* /*sender*/) override {}
    void OnHide(CGUIObject* /*sender*/) override {}
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void ShowPage(int offset);
    void PlaceControls();
    void UpdateCells();
    void UpdateKeys();
    void UpdateJoystick(int action);
    void DropOnEndCap();
    void PutBack(int index);
    void UseCell(CSlotItem& slot, bool byKey);

    CHudSprites m_sprites;
    CGUISprite* m_horizontalImage = nullptr;
    CGUISprite* m_verticalImage = nullptr;
    bool m_vertical = false;
    bool m_settingPage = false;
};

CQuickSlotDlg* GetQuickSlotDlg();
