#pragma once

// The upgrade and repair service of an NPC: one piece of equipment and one ore go into the window's two slots, and
// for a fee the server raises the item's upgrade level. The window also turns the repair cursor on and off, with which
// single items are repaired by a click in the inventory window, and repairs everything worn at once.
//
// Confirming the question starts the interface's start effect; the request goes out when the effect reaches its
// trigger point (the game state's effect step), or at once when the effect cannot be loaded.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <cstdint>

class CItemAttributeDlg final : public CGUIDialog
{
public:
    enum class Control
    {
        Upgrade = 0,
        RepairCursor = 1,
        RepairAll = 2,
        Fee = 3,
    };

    CItemAttributeDlg();
    ~CItemAttributeDlg() override;

    /// The checks of the upgrade, ending in the question; each refusal shows one message.
    void RequestUpgrade();
    uint32_t GetFee() const { return m_fee; }
    int32_t& Answer() { return m_answer; }

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;
    void Render(int x, int y) override;

    /// The fee of an upgrade of this pawn price with the discount and the camp's upgrade tax in percent.
    static uint32_t ComputeFee(uint32_t pawnPrice, uint16_t discount, uint8_t campTax);

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void StartUpgrade();
    void ClickEquipmentSlot();
    void ClickMaterialSlot();
    void UpdateFee();

    CHudSprites m_sprites;
    uint32_t m_fee = 0;
    int32_t m_answer = 0;
};

CItemAttributeDlg* GetItemAttributeDlg();
