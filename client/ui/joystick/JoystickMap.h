#pragma once

#include <array>
#include <cstdint>

class CJoystickMapPanel;

/// Joystick inputs by bit: stick and axes, the hat's four directions, then buttons 0 to 11.
namespace JoystickInputBit
{
constexpr uint32_t StickUp = 1u << 0;
constexpr uint32_t StickDown = 1u << 1;
constexpr uint32_t StickLeft = 1u << 2;
constexpr uint32_t StickRight = 1u << 3;
constexpr uint32_t HatUp = 1u << 4;
constexpr uint32_t HatDown = 1u << 5;
constexpr uint32_t HatLeft = 1u << 6;
constexpr uint32_t HatRight = 1u << 7;
constexpr uint32_t ZNegative = 1u << 8;
constexpr uint32_t ZPositive = 1u << 9;
constexpr uint32_t RzPositive = 1u << 10;
constexpr uint32_t RzNegative = 1u << 11;
constexpr int kFirstButtonBit = 12;
constexpr int kCount = 24;
constexpr uint32_t Button(int n)
{
    return 1u << (kFirstButtonBit + n);
}
} // namespace JoystickInputBit

/// The game actions that a joystick input, or a chord of two, can be bound to.
namespace JoystickAction
{
constexpr uint8_t Forward = 0;
constexpr uint8_t Back = 1;
constexpr uint8_t Left = 2;
constexpr uint8_t Right = 3;
constexpr uint8_t CameraTurnLeft = 4;
constexpr uint8_t CameraTurnRight = 5;
constexpr uint8_t CameraTiltUp = 6;
constexpr uint8_t CameraTiltDown = 7;
constexpr uint8_t SkillTrigger = 8;
constexpr uint8_t Attack = 9;
constexpr uint8_t Sit = 27;
constexpr uint8_t WorldClick = 28;
constexpr uint8_t DodgeOrJump = 29;
constexpr uint8_t SkillTarget = 32;
constexpr size_t kCount = 33;
} // namespace JoystickAction

using JoystickBindings = std::array<uint32_t, JoystickAction::kCount>;

/// The bindings that a new map starts with.
extern const JoystickBindings kDefaultJoystickBindings;

/// The one map of joystick actions: the mapping panel of the settings window, which registers itself when it is made.
/// Without a panel no action is held.
class CJoystickMap
{
public:
    /// False in mouse control; else the enabled flag.
    static bool IsActive();
    /// Every input of the action's binding is held; not while capturing. Does not consult the enabled flag.
    static bool IsActionDown(uint8_t action);
    /// True once per press.
    static bool IsActionPressed(uint8_t action);
    /// The lowest two inputs held, with their count.
    static uint32_t Poll(uint8_t& count);
    /// Once per frame: clears the latches, polls the devices, records a capture.
    static void Latch();

    /// Whether one input of the bit is held now.
    static bool IsInputHeld(int bit);

    static CJoystickMapPanel* GetPanel();
    static void SetPanel(CJoystickMapPanel* panel);
};

/// A joystick button, axis or hat direction is held.
bool IsAnyJoystickInput();
/// Plays the force-feedback effect where the controller has one.
void JoystickForceFeedback(int x, int y, uint32_t milliseconds);
