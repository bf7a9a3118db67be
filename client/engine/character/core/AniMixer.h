#pragma once

#include "common/base/math/Quaternion.h"

#include <cstdint>
#include <memory>
#include <vector>

class CY3DBone;
class Y3DAniHolder;

/// Blends, once a model step, the packs of the holders into the bones' local offsets: each bone is sampled from the
/// pack of the primary holder that drives it, the first frames of a newly bound pack fade in from the pose that the
/// holder had before, and the overlay holder's pack is laid on top with the overlay weight.
class CY3DAniMixer
{
public:
    struct Pose
    {
        CVector3 position;
        CQuaternion rotation;
    };

    CY3DAniMixer() = default;
    CY3DAniMixer(const CY3DAniMixer&) = delete;
    CY3DAniMixer& operator=(const CY3DAniMixer&) = delete;
    virtual ~CY3DAniMixer() = default;

    /// The bones, matrices and holders are borrowed; `overlay` may be null. Both pose buffers start at the bind pose.
    bool Init(CY3DBone* bones, const CMatrix* inverseBind, Y3DAniHolder* primary, Y3DAniHolder* overlay, int boneCount,
              int holderCount);
    /// Called when a pack is bound to primary holder `holder`: the pose it had stays in the other buffer to fade
    /// from. A zero `flag` makes the new pack start without fading.
    void SetHolderTransition(int holder, uint8_t flag);
    void Step();
    /// Asks the cache for what `Step` reads, ahead of the call.
    void PrefetchStep() const;
    /// The weight of the overlay at frame `frame` of a pack of `frameCount` frames.
    float OverlayWeight(float frame, float frameCount) const;

    void SetOverlayWeight(float weight) { m_overlayWeight = weight; }
    void SetOverlayMode(uint8_t mode) { m_overlayMode = mode; }
    float GetOverlayWeight() const { return m_overlayWeight; }
    uint8_t GetOverlayMode() const { return m_overlayMode; }

    /// The pose that the step wrote last for `bone`, or the bind pose.
    const Pose& GetPose(int bone) const;
    /// Frames over which a pack of `frameCount` frames fades in.
    static float FadeInLength(int frameCount);

private:
    /// Which of a holder's two pose buffers the step writes, and whether it fades in from the other.
    struct HolderState
    {
        int buffer = 0;
        uint8_t transition = 1;
    };

    Pose& PoseOf(int bone, int buffer) { return m_poses[2 * static_cast<size_t>(bone) + buffer]; }

    /// Both buffers of a bone side by side, since each step reads the one and writes the other.
    std::vector<Pose> m_poses;
    std::vector<HolderState> m_holderStates;
    int m_boneCount = 0;
    int m_holderCount = 0;
    float m_overlayWeight = 0.5f;
    uint8_t m_overlayMode = 0;
    CY3DBone* m_bones = nullptr;
    Y3DAniHolder* m_primary = nullptr;
    Y3DAniHolder* m_overlay = nullptr;
};
