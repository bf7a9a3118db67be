#pragma once

// The equipment exchange of an NPC: the player puts a piece of equipment into the first slot, the window works out
// which item the exchange would give for the character's class, level and attributes and at what gold difference, and
// shows it in the second slot. Confirming asks the server for the exchange; its replies fill the containers.

#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <cstdint>

class CItemSlotDlg final : public CGUIDialog
{
public:
    enum class Control
    {
        Confirm = 0,
        Close = 1,
        Difference = 2,
    };

    CItemSlotDlg();
    ~CItemSlotDlg() override;

    /// Refuses with a message for a refused preview or too little gold; otherwise sends and empties both slots.
    bool Confirm();

    int32_t GetGoldDifference() const { return m_goldDifference; }
    uint8_t GetResultCode() const { return m_resultCode; }

    void OnShow(CGUIObject* /*sender*/) override {}
    void OnHide(CGUIObject* /*sender*/) override {}
    void Update(bool& handled, bool& over) override;
    void Render(int x, int y) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void HandleOfferedSlot();
    void MakePreview();
    void ClearPreview();
    void ShowDifference(int32_t difference);

    CHudSprites m_sprites;
    /// The offered item that the preview, the difference and the result code belong to.
    CSlotRef m_previewSource;
    int32_t m_goldDifference = 0;
    uint8_t m_resultCode = 0;
};

CItemSlotDlg* GetItemSlotDlg();
