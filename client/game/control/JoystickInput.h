#pragma once

#include <cstdint>

/// Coarse values over the controller state that the DirectInput holder polls each frame: buttons, axis steps, the
/// hat as direction bits, a test for any input and a force-feedback kick.
class CJoystickInput
{
public:
    /// Direction bits of the hat.
    enum Direction : uint8_t
    {
        kLeft = 1,
        kRight = 2,
        kUp = 4,
        kDown = 8,
    };

    static CJoystickInput& GetInstance();

    /// Button `n` is below the button count and held.
    bool IsButtonDown(uint8_t n) const;
    /// The axis divided by the divisor, truncated toward zero: -5 to 5 for the configured range.
    int GetAxisX() const;
    int GetAxisY() const;
    int GetAxisZ() const;
    int GetAxisRz() const;
    /// 0 when centred or between the eight directions.
    uint8_t GetPovDirection() const;
    /// A button, a non-zero axis step or a hat direction.
    bool HasInput() const;
    /// Plays the constant force once for `milliseconds`; nothing without a controller with force feedback.
    void PlayForce(int x, int y, uint32_t milliseconds);

    uint8_t GetDivisor() const { return m_divisor; }
    /// At least 1.
    void SetDivisor(uint8_t divisor) { m_divisor = divisor ? divisor : 1; }

private:
    uint8_t m_divisor = 200;
};
