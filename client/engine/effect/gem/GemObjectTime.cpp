/*
 * Moves the clock of a GEM object and picks each node's texture frame. `UpdateVisibility` and
 * `SetTime` keep the frames in the nodes themselves, while `StepInstanceTime` keeps them in the
 * user's state and copies them into the shared nodes. An object with several users must therefore
 * be drawn for one before it is stepped for the next.
 */
#include "client/engine/effect/gem/GemObject.h"

#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

#include <utility>

using Frames = GemOptions::Frames;

void CGemObject::UpdateVisibility(const CVector3& position, const CVector3& viewer)
{
    // Beyond the cull distance the clock stands still, but the nodes' frames are still handled
    // below.
    if (!m_settings.cullDistance || Vec3Distance(position, viewer) <= *m_settings.cullDistance)
        m_time += m_settings.speed;
    if (IsAtEnd())
        Restart();

    for (size_t node = 0; node < m_nodes.size(); ++node)
    {
        if (m_file.meshes[node].options.frames != Frames::RandomStart)
            StepFrame(node);
    }
}

void CGemObject::Restart()
{
    m_time = 0;
    if (!m_settings.randomizeOnRestart)
        return;

    m_settings.looping = RandomBelow(10) < 5;
    const float change = static_cast<float>(RandomBelow(10)) * 0.1f;
    // The change adds to the current speed, so it builds up over restarts. Speed 1 with a draw of
    // 3 becomes 0.7 or 1.3, and limits of 0.8 and 1.2 make that 0.8 or 1.2.
    const float speed = m_settings.speed + (RandomBelow(2) == 0 ? -change : change);
    m_settings.speed = std::min(std::max(speed, m_settings.minimumSpeed), m_settings.maximumSpeed);
}

/// False when the animation has come to rest at its end.
bool CGemObject::MoveToTime(float time)
{
    m_time = time;
    if (!IsAtEnd())
        return true;
    // With an end of 3000 ticks and a scale of 100, time 40 comes to rest at 30, or goes to the
    // restart time when looping. A scale of 0 leaves the time alone, to avoid the division.
    if (m_settings.looping)
        m_time = static_cast<float>(m_file.restartTime);
    else if (m_file.timeScale != 0)
        m_time = static_cast<float>(m_file.endTime) / static_cast<float>(m_file.timeScale);
    return m_settings.looping;
}

void CGemObject::SetTime(float time)
{
    if (!MoveToTime(time))
        return;
    for (size_t node = 0; node < m_nodes.size(); ++node)
        StepFrame(node);
}

void CGemObject::StepFrame(size_t index)
{
    Node& node = m_nodes[index];
    const int count = static_cast<int>(node.frameTextures.size());
    if (count == 0)
        return;

    const Frames kind = m_file.meshes[index].options.frames;
    if (kind == Frames::RandomStart && !std::exchange(node.randomStartDone, true))
        node.frame = RandomBelow(count);

    const float elapsed = m_time - static_cast<float>(node.frameStart);
    // With start 10 and interval 5, a call at time 10, 15 or 20 steps, and one at 12 does not.
    // Fractions are cut off, so 15.7 counts as 15.
    if (node.frameInterval != 0 && elapsed >= 0 && TruncateToInt(elapsed) % node.frameInterval == 0)
        node.frame = kind == Frames::Random ? RandomBelow(count) : node.frame + 1;
    if (node.frame >= count)
        node.frame = 0;
}

void CGemObject::StepInstanceTime(float time, GemInstanceState& state, bool step)
{
    MoveToTime(time);
    state.frames.resize(m_nodes.size());
    // The absolute value lets a loop that jumps back in time still count as elapsed time.
    const int elapsed = TruncateToInt(std::abs(m_time - static_cast<float>(state.lastStepTime)));

    bool anyStepped = false;
    bool anyStarted = false;
    for (size_t index = 0; index < m_nodes.size(); ++index)
    {
        const Node& node = m_nodes[index];
        const Frames kind = m_file.meshes[index].options.frames;
        if (m_time < static_cast<float>(node.frameStart))
            continue;
        if (node.frameTextures.empty())
        {
            // A sequence without pictures shows nothing, but its steps still time the steps of the others.
            anyStepped |= kind == Frames::Sequence && step && node.frameInterval > 0 && elapsed >= node.frameInterval;
            continue;
        }
        if (kind == Frames::RandomStart && !state.started)
        {
            state.frames[index] = RandomBelow(static_cast<int>(node.frameTextures.size()));
            anyStarted = true;
        }
        anyStepped |= StepInstanceFrame(index, state.frames[index],
                                        step && node.frameInterval > 0 ? elapsed / node.frameInterval : 0);
    }

    // Noted after the loop, so that each random-start node reached in this call gets its own draw,
    // not just the first.
    state.started |= anyStarted;
    if (anyStepped)
        state.lastStepTime = TruncateToInt(m_time);
}

/// A sequence shows the frame that it had before the step; a random node shows its new one.
bool CGemObject::StepInstanceFrame(size_t index, int& frame, int steps)
{
    Node& node = m_nodes[index];
    const int count = static_cast<int>(node.frameTextures.size());
    const Frames kind = m_file.meshes[index].options.frames;
    if (steps > 0 && kind == Frames::Random)
    {
        node.frame = frame = RandomBelow(count);
        return true;
    }

    node.frame = frame;
    frame += std::min(steps, count);
    // With four frames and one step, a sequence at 2 shows 2 and stores 3; at 3 it would store 4,
    // so it shows and stores 0. A random-start node is tested by the frame it shows: at 3 it shows
    // 3 and stores 4, which the next call turns into 0.
    const int tested = steps > 0 && kind == Frames::RandomStart ? node.frame : frame;
    if (tested >= count)
        node.frame = frame = 0;
    return steps > 0;
}
