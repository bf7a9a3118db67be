/*
 * Turns a count of model steps into a frame position within one pack and samples bone tracks
 * there. SetAniPack rewinds the holder, Advance then moves it one step per call, and SampleBone
 * reads at the frame that Advance left. The previous and current frames bound the interval that
 * event collection works on.
 */
#include "client/engine/character/core/AniHolder.h"

#include "client/engine/character/core/AniPack.h"

namespace
{
Y3DAniHolder::Reporter g_reporter = nullptr;
}

void Y3DAniHolder::SetReporter(Reporter reporter)
{
    g_reporter = reporter;
}

void Y3DAniHolder::SetAniPack(const CY3DAniPack* pack)
{
    if (!IsValid())
        return;
    if (!pack && g_reporter)
        g_reporter("Y3DAniHolder::SetAniPack() - NULL parameter 설정시도");

    m_pack = pack;
    m_stepCount = 0;
    m_currentFrame = 0;
    // From -1 to 0 the interval takes in an event at frame 0. A previous frame of 1 lies above the
    // current one, so CollectEvents yields nothing before the next Advance.
    m_previousFrame = m_restartFromBeforeZero ? -1.0f : 1.0f;
    m_ended = false;
}

void Y3DAniHolder::SetSpeed(float speed)
{
    // The same speed keeps the step: rescaling by one would drop a step to float rounding for some counts.
    if (!IsValid() || !(speed > 0) || speed == m_speed)
        return;
    // Ten steps at speed 1 become 10 * 1 / 3 = 3 whole steps at speed 3, and the next Advance goes
    // to 4 * 3 = frame 12.
    m_stepCount = static_cast<int16_t>(static_cast<int>(m_stepCount * m_speed / speed));
    m_speed = speed;
}

void Y3DAniHolder::Advance()
{
    if (!IsValid())
        return;
    if (!m_ended)
        m_stepCount = static_cast<int16_t>(m_stepCount + 1);
    if (!m_pack)
        return;

    m_previousFrame = m_currentFrame;
    m_currentFrame = m_stepCount * m_speed;
    const auto frameCount = static_cast<float>(m_pack->GetFrameCount());
    // With 30 frames at speed 1, step 30 ends the motion and the frame is held at 29. The counter
    // then stands still, so the next call makes both frames 29 and no event is passed twice.
    m_ended = m_currentFrame >= frameCount;
    if (m_ended)
        m_currentFrame = frameCount - 1;
}

bool Y3DAniHolder::SampleBone(int index, CVector3& position, CQuaternion& rotation) const
{
    if (!IsValid())
        return true;
    if (!m_pack)
    {
        position = {};
        rotation = {};
        return true;
    }
    const KeyTrack* const track = m_pack->GetTrack(index);
    if (!track)
        return false;
    SampleBoneTrack(*track, m_currentFrame, position, rotation);
    return true;
}
