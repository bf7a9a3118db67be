#pragma once

#include <cstdint>

class CY3DAniPack;

/// Plays one animation pack on one group of bones: the frame it is at, and the frame of the step before. Packs never
/// loop: a holder that reaches the last frame stays there, ended, until it is given a pack again.
class Y3DAniHolder
{
public:
    Y3DAniHolder() = default;
    Y3DAniHolder(const Y3DAniHolder&) = delete;
    Y3DAniHolder& operator=(const Y3DAniHolder&) = delete;

    /// False for a holder that was never set up or has been torn down; such a holder ignores every call.
    bool IsValid() const { return m_self == this; }
    void Invalidate() { m_self = nullptr; }

    /// Restarts the holder on the pack. A null pack is reported in a box and leaves the holder without a pack.
    void SetAniPack(const CY3DAniPack* pack);
    /// Keeps the current frame: the step count is scaled to the new speed. A speed of 0 or less is refused.
    void SetSpeed(float speed);
    /// One step: the previous frame becomes the current one, and the current one moves on by the speed.
    void Advance();

    const CY3DAniPack* GetPack() const { return m_pack; }
    float GetSpeed() const { return m_speed; }
    int16_t GetStepCount() const { return m_stepCount; }
    float GetCurrentFrame() const { return m_currentFrame; }
    float GetPreviousFrame() const { return m_previousFrame; }
    bool IsEnded() const { return m_ended; }

    /// When clear, a restarted pack counts its first frame as passed already.
    bool m_restartBeforeFirstFrame = true;

private:
    const Y3DAniHolder* m_self = this;
    const CY3DAniPack* m_pack = nullptr;
    float m_speed = 1.0f;
    int16_t m_stepCount = 0;
    float m_currentFrame = 0;
    float m_previousFrame = -1.0f;
    bool m_ended = true;
};
