/*
 * Looks a key up in a small table and answers the stepped joystick sensitivity, storing nothing
 * itself.
 */
#include "client/game/process/HotkeyRules.h"

#include <windows.h>

namespace
{
constexpr int kLowestSensitivity = 10;
constexpr int kHighestSensitivity = 250;

struct SensitivityKey
{
    int key;
    int step;
};

constexpr SensitivityKey kSensitivityKeys[] = {
    {VK_DELETE, -5},
    {VK_END, 5},
    {VK_INSERT, -10},
    {VK_HOME, 10},
};
} // namespace

std::optional<int> StepJoystickSensitivity(int key, int sensitivity)
{
    for (const SensitivityKey& row : kSensitivityKeys)
        if (row.key == key)
        {
            // A step past the range is refused, not cut short: from 245, End gives 250, but Home
            // would give 255 and so gives nothing.
            const int next = sensitivity + row.step;
            if (next < kLowestSensitivity || next > kHighestSensitivity)
                return std::nullopt;
            return next;
        }
    return std::nullopt;
}
