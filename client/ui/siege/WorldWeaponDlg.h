#pragma once

// The guild's world weapon: fired at map coordinates typed into the window. The window also draws the impact of an
// announced shot.

#include "client/gui/window/GUIDialog.h"

#include <cstdint>

class CWorldWeaponDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Fire = 0,
        Cancel = 1,
        X = 2,
        Z = 3,
    };

    /// The second state byte of a world weapon that may fire.
    static constexpr uint8_t kReadyState = 2;
    static constexpr int kDigitLimit = 5;

    CWorldWeaponDlg();
    ~CWorldWeaponDlg() override;

    void SetCamp(uint32_t campId) { m_campId = campId; }
    uint32_t GetCamp() const { return m_campId; }

    /// Sends the shot at the typed coordinates and hides, only while the weapon is ready.
    void Fire();
    /// The impact effect of a shot at world units (x, z); nothing for a camp the client does not hold.
    void PlayImpactEffect(float x, float z);

    /// Whether one of the two coordinate fields holds the keyboard.
    bool HasEditFocus() const;

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    uint32_t m_campId = 0;
    uint32_t m_x = 0;
    uint32_t m_z = 0;
    /// Hiding the window while it is being built changes nothing around it.
    bool m_built = false;
};

CWorldWeaponDlg* GetWorldWeaponDlg();
