/*
 * Answers the game's questions about joystick actions by passing them to the registered mapping
 * panel, and reads the raw inputs behind them. An action query goes from here to the panel, which
 * comes back to IsInputHeld for the bits of the binding. Latch has to run each frame, as it polls
 * the devices whose state is read here.
 */
#include "client/ui/joystick/JoystickMap.h"

#include "client/core/GameData.h"
#include "client/game/control/DirectInput.h"
#include "client/game/control/JoystickInput.h"
#include "client/ui/joystick/JoystickMapPanel.h"

namespace
{
// Not owned: the panel sets it in its constructor and clears it in its destructor.
CJoystickMapPanel* g_panel = nullptr;

using namespace JoystickInputBit;
} // namespace

// Ordered by JoystickAction, so the position of an entry is its meaning; 0 leaves an action
// unbound. Entries 10 and 11 are chords of button 11 with an Rz direction.
const JoystickBindings kDefaultJoystickBindings = {
    StickUp,
    StickDown,
    StickLeft,
    StickRight,
    ZNegative,
    ZPositive,
    RzPositive,
    RzNegative,
    Button(2),
    Button(1),
    Button(11) | RzPositive,
    Button(11) | RzNegative,
    HatLeft,
    HatRight,
    Button(6),
    Button(7),
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    Button(9),
    Button(3),
    Button(0),
    Button(8),
    0,
    HatUp,
};

bool CJoystickMap::IsInputHeld(int bit)
{
    const CJoystickInput& joystick = CJoystickInput::GetInstance();
    constexpr int kHatUp = 0;
    constexpr int kHatRight = 9000;
    constexpr int kHatDown = 18000;
    constexpr int kHatLeft = 27000;
    // DirectInput gives the hat in hundredths of a degree clockwise from up. Centred, it reads as
    // -1 once signed, which matches no direction.
    const auto hat = static_cast<int32_t>(GetDirectInputDevices().joystickState.rgdwPOV[0]);
    switch (bit)
    {
    case 0:
        return joystick.GetAxisY() < 0;
    case 1:
        return joystick.GetAxisY() > 0;
    case 2:
        return joystick.GetAxisX() < 0;
    case 3:
        return joystick.GetAxisX() > 0;
    // A hat held diagonally is none of the four.
    case 4:
        return hat == kHatUp;
    case 5:
        return hat == kHatDown;
    case 6:
        return hat == kHatLeft;
    case 7:
        return hat == kHatRight;
    case 8:
        return joystick.GetAxisZ() < 0;
    case 9:
        return joystick.GetAxisZ() > 0;
    case 10:
        return joystick.GetAxisRz() > 0;
    case 11:
        return joystick.GetAxisRz() < 0;
    default:
        // Bit 14 is button 2; a bit outside 0 to 23 counts as not held.
        return bit >= kFirstButtonBit && bit < kCount &&
               joystick.IsButtonDown(static_cast<uint8_t>(bit - kFirstButtonBit));
    }
}

bool CJoystickMap::IsActive()
{
    const CGameData* data = FindGameData();
    if (!g_panel || (data && data->input.mouseInterface))
        return false;
    return g_panel->IsEnabled();
}

bool CJoystickMap::IsActionDown(uint8_t action)
{
    return g_panel && g_panel->IsActionDown(action);
}

bool CJoystickMap::IsActionPressed(uint8_t action)
{
    return g_panel && g_panel->IsActionPressed(action);
}

uint32_t CJoystickMap::Poll(uint8_t& count)
{
    count = 0;
    uint32_t mask = 0;
    // The loop stops at two inputs, so a third is ignored. Stick up with button 2 gives bits 0 and
    // 14, mask 0x4001.
    for (int bit = 0; bit < kCount && count < 2; ++bit)
    {
        if (!IsInputHeld(bit))
            continue;
        mask |= 1u << bit;
        ++count;
    }
    return mask;
}

void CJoystickMap::Latch()
{
    // Without a panel the devices still need their poll for this frame.
    if (g_panel)
        g_panel->Latch();
    else
        GetDirectInputDevices().Poll();
}

CJoystickMapPanel* CJoystickMap::GetPanel()
{
    return g_panel;
}

void CJoystickMap::SetPanel(CJoystickMapPanel* panel)
{
    g_panel = panel;
}

bool IsAnyJoystickInput()
{
    return CJoystickInput::GetInstance().HasInput();
}

void JoystickForceFeedback(int x, int y, uint32_t milliseconds)
{
    CJoystickInput::GetInstance().PlayForce(x, y, milliseconds);
}
