/*
 * Mixes up to three sources into one local position and rotation per bone: the primary pack, the
 * pose held before that pack was bound, and the overlay pack. Init must come first, and holders
 * are advanced elsewhere, since Step just reads their current frames. SetHolderTransition swaps
 * the two pose buffers of a holder's bones, so that the last mixed pose stays untouched while Step
 * fills the other one.
 */
#include "client/engine/character/core/AniMixer.h"

#include "client/engine/character/core/AniHolder.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/core/TransformNode.h"

#include <algorithm>

namespace
{
constexpr float kFadeInShare = 0.2f;
constexpr float kLongestFadeIn = 6;
constexpr float kOverlayFadeShare = 0.3f;
constexpr float kLongestOverlayFade = 10;

CY3DAniMixer::Pose BindPose(const CMatrix& inverseBind)
{
    // A matrix that cannot be inverted falls back to a default-built one, so a pose always comes
    // out.
    const CMatrix bind = MatrixInverseGeneral(inverseBind).value_or(CMatrix{});
    // The full conversion copes with half turns, where the trace is -1; the stored rotation takes the opposite sense
    // of MatrixFromQuaternion's, as the bind pose always has.
    return {bind.GetTranslation(), QuaternionConjugate(QuaternionFromMatrix(bind))};
}

bool IsPlaying(const Y3DAniHolder& holder)
{
    return holder.IsValid() && holder.GetPack() && !holder.IsEnded();
}
} // namespace

bool CY3DAniMixer::Init(CY3DBone* bones, const CMatrix* inverseBind, Y3DAniHolder* primary, Y3DAniHolder* overlay,
                        int boneCount, int holderCount)
{
    // The arguments are checked before anything is stored, so a refused call leaves the earlier
    // setup in place.
    if (!bones || !primary || boneCount < 0 || holderCount < 0)
        return false;
    m_bones = bones;
    m_primary = primary;
    m_overlay = overlay;
    m_boneCount = boneCount;
    m_holderCount = holderCount;

    // Bone b owns the elements 2b and 2b + 1, so bone 3 uses 6 and 7. PoseOf and GetPose both rely
    // on this layout.
    m_poses.assign(2 * static_cast<size_t>(boneCount), Pose{});
    for (int bone = 0; bone < boneCount; ++bone)
        if (inverseBind)
            PoseOf(bone, 0) = PoseOf(bone, 1) = BindPose(inverseBind[bone]);
    m_holderStates.assign(static_cast<size_t>(holderCount), HolderState{});
    return true;
}

void CY3DAniMixer::SetHolderTransition(int holder, uint8_t flag)
{
    if (holder < 0 || holder >= m_holderCount)
        return;
    // Flipping the index keeps the old pose without copying it. Each call flips, so a second one
    // before a Step would make the older buffer the target again.
    m_holderStates[holder].buffer ^= 1;
    m_holderStates[holder].transition = flag;
}

float CY3DAniMixer::FadeInLength(int frameCount)
{
    // A pack of 20 frames fades in over 4 frames; from 30 frames on the length stays at 6.
    return std::min(kFadeInShare * static_cast<float>(frameCount), kLongestFadeIn);
}

float CY3DAniMixer::OverlayWeight(float frame, float frameCount) const
{
    // For 20 frames the fade lasts 6, so at frame 3 an overlay weight of 0.5 counts as 0.25. From
    // 34 frames on the cap of 10 applies.
    const float fade = std::min(kOverlayFadeShare * frameCount, kLongestOverlayFade);
    if (frame < fade)
        return m_overlayWeight * frame / fade;
    // A nonzero mode also fades the overlay out: with 20 frames, frame 17 has 3 left and gets half
    // the weight.
    if (m_overlayMode && frameCount - frame < fade)
        return m_overlayWeight * (frameCount - frame) / fade;
    return m_overlayWeight;
}

const CY3DAniMixer::Pose& CY3DAniMixer::GetPose(int bone) const
{
    const int holder = m_bones[bone].holderIndex;
    // A bone without a valid holder stays on buffer 0, the one that Step copies from for such
    // bones.
    const int buffer = holder >= 0 && holder < m_holderCount ? m_holderStates[holder].buffer : 0;
    return m_poses[2 * static_cast<size_t>(bone) + buffer];
}

void CY3DAniMixer::PrefetchStep() const
{
    __builtin_prefetch(m_poses.data());
    __builtin_prefetch(m_holderStates.data());
    __builtin_prefetch(m_primary);
    if (m_overlay)
        __builtin_prefetch(m_overlay);
    if (m_boneCount > 0)
    {
        __builtin_prefetch(m_bones);
        // One byte before the end lies within the last bone, whereas the end itself could fall on
        // a cache line past the array.
        __builtin_prefetch(reinterpret_cast<const char*>(m_bones + m_boneCount) - 1);
    }
}

void CY3DAniMixer::Step()
{
    if (!m_bones)
        return;

    // One pass over the bones: each pose goes to its bone as soon as it is mixed.
    for (int bone = 0; bone < m_boneCount; ++bone)
    {
        CY3DBone& target = m_bones[bone];
        const int holder = target.holderIndex;
        const int track = target.trackIndex;
        if (holder < 0 || holder >= m_holderCount)
        {
            target.localPosition = PoseOf(bone, 0).position;
            target.localRotation = PoseOf(bone, 0).rotation;
            continue;
        }
        const HolderState& holderState = m_holderStates[holder];
        // This is a reference into the buffer, so the mixed result, overlay included, is what a
        // later transition fades from.
        Pose& pose = PoseOf(bone, holderState.buffer);
        const Pose& before = PoseOf(bone, holderState.buffer ^ 1);

        const Y3DAniHolder& primary = m_primary[holder];
        if (primary.IsValid())
        {
            // Without a pack the pose is reset, while an invalid holder or a missing track leaves
            // the pose already in the buffer.
            if (!primary.GetPack())
                pose = {};
            else if (const KeyTrack* const keys = primary.GetPack()->GetTrack(track))
                SampleBoneTrack(*keys, primary.GetCurrentFrame(), pose.position, pose.rotation);
        }

        if (IsPlaying(primary))
        {
            const float fade = FadeInLength(primary.GetPack()->GetFrameCount());
            const float frame = primary.GetCurrentFrame();
            // With 20 frames the fade is 4 long, so frame 1 takes a quarter of the new pose. The
            // strict comparison also keeps a fade of zero length from being divided by.
            if (frame < fade && holderState.transition)
            {
                const float weight = frame / fade;
                pose.position = before.position + (pose.position - before.position) * weight;
                pose.rotation = QuaternionSlerp(before.rotation, pose.rotation, weight);
            }
        }

        if (m_overlay && IsPlaying(m_overlay[holder]))
        {
            const Y3DAniHolder& overlay = m_overlay[holder];
            // Starting from the primary pose means that a track lacking position or rotation keys
            // blends that part with itself instead of with an unset value.
            Pose laid = pose;
            if (overlay.SampleBone(track, laid.position, laid.rotation))
            {
                const float weight =
                    OverlayWeight(overlay.GetCurrentFrame(), static_cast<float>(overlay.GetPack()->GetFrameCount()));
                pose.position = pose.position + (laid.position - pose.position) * weight;
                pose.rotation = QuaternionSlerp(pose.rotation, laid.rotation, weight);
            }
        }
        target.localPosition = pose.position;
        target.localRotation = pose.rotation;
    }
}
