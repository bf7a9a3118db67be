#pragma once

#include <optional>

/// "The joystick's sensitivity is now %d.", after a sensitivity key or the chat's command.
constexpr int kSensitivitySetText = 4225;

/// The joystick sensitivity keys: Delete and End step the sensitivity by 5 down and up, Insert and Home by 10. The
/// new sensitivity, or nothing when the step would leave 10 to 250 or the key is none of the four.
std::optional<int> StepJoystickSensitivity(int key, int sensitivity);
