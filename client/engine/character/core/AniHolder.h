#pragma once

#include "common/base/math/Quaternion.h"

#include <cstdint>
#include <string_view>

class CY3DAniPack;

/// Plays one animation pack for one group of bones. Frames count model steps times the speed; a holder stops on
/// the last frame of its pack and never loops: its caller restarts an ended motion.
class Y3DAniHolder
{
public:
    Y3DAniHolder() = default;
    Y3DAniHolder(const Y3DAniHolder&) = delete;
    Y3DAniHolder& operator=(const Y3DAniHolder&) = delete;

    /// A holder that is not at the address it was built at (cleared or half built) ignores every call.
    bool IsValid() const { return m_self == this; }

    /// Restarts the holder on `pack`. A null pack is reported, and leaves the holder without one.
    void SetAniPack(const CY3DAniPack* pack);
    /// Keeps the current frame. A speed of 0 or less is refused.
    void SetSpeed(float speed);
    /// One model step: the previous frame becomes the current one, and the current follows the step counter.
    void Advance();

    /// False when the pack has no track `index`. Without a pack: no offset and no rotation. An invalid holder
    /// answers true and writes nothing.
    bool SampleBone(int index, CVector3& position, CQuaternion& rotation) const;

    const CY3DAniPack* GetPack() const { return m_pack; }
    float GetSpeed() const { return m_speed; }
    int16_t GetStepCount() const { return m_stepCount; }
    float GetCurrentFrame() const { return m_currentFrame; }
    float GetPreviousFrame() const { return m_previousFrame; }
    bool IsEnded() const { return m_ended; }
    void SetRestartFromBeforeZero(bool restart) { m_restartFromBeforeZero = restart; }

    /// Shows what SetAniPack reports about a null pack; by default nothing is shown.
    using Reporter = void (*)(std::string_view message);
    static void SetReporter(Reporter reporter);

private:
    const Y3DAniHolder* m_self = this;
    const CY3DAniPack* m_pack = nullptr;
    float m_speed = 1;
    int16_t m_stepCount = 0;
    float m_currentFrame = 0;
    float m_previousFrame = -1;
    bool m_ended = true;
    bool m_restartFromBeforeZero = true;
};
