/*
 * Plays a camera flight by sampling a spline through timed keys into a table and looking up a pose
 * in it each frame. Keys come from a file or from the caller, and the table has to be rebuilt
 * after they change, which starting a run does itself. Each update moves the current key and time
 * forward and leaves the result in the current pose, from which the view matrix is made. The first
 * update of a run saves the device's view and projection and the camera position, so that stopping
 * or ending the run can put them back.
 */
#include "client/engine/world/camera/CameraScript.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/base/Clock.h"
#include "common/base/File.h"
#include "common/base/math/Projection.h"

#include <algorithm>

namespace
{
constexpr size_t kPointsPerKey = 100;
// One script time unit lasts 30 milliseconds, so a second is about 33.3 units.
constexpr float kUnitsPerMillisecond = 0.033333335f;
constexpr float kHomeRestTime = 25;
constexpr float kTargetDistance = 50;

// A uniform cubic B-spline whose weights add up to 6. It smooths instead of passing through the
// keys: u = 0 gives (a + 4b + c) / 6 and u = 1 gives (b + 4c + d) / 6, where the next stretch
// begins.
CVector3 BSpline(const CVector3& a, const CVector3& b, const CVector3& c, const CVector3& d, float u)
{
    const float u2 = u * u;
    const float u3 = u2 * u;
    return ((1 - u) * (1 - u) * (1 - u) * a + (3 * u3 - 6 * u2 + 4) * b + (-3 * u3 + 3 * u2 + 3 * u + 1) * c + u3 * d) /
           6;
}
} // namespace

CCameraScript::CCameraScript() : m_viewAtCreation(GetTransform(BaseGraphicsLayer::GetDevice(), D3DTS_VIEW)) {}

// Reads the device again, so the object must be destroyed while the device is still open.
CCameraScript::~CCameraScript()
{
    SetTransform(BaseGraphicsLayer::GetDevice(), D3DTS_VIEW, m_viewAtCreation);
}

void CCameraScript::Reset(const std::optional<CameraPose>& home)
{
    m_keys.clear();
    m_path.clear();
    Rewind();
    m_playing = m_reversed = false;
    m_home = home;
}

// Clearing the last update makes the next Update count as a first one, with no elapsed time and a
// fresh saved view.
void CCameraScript::Rewind()
{
    m_key = 0;
    m_time = 0;
    m_lastUpdate.reset();
}

// A name shorter than two characters succeeds and leaves the present keys alone. A failed read or
// parse also leaves them, because Reset comes only after both.
bool CCameraScript::Load(std::string_view name)
{
    if (name.size() < 2)
        return true;
    const auto bytes = ReadWholeFile(JoinPath(GetDataPaths().EsfPath, name));
    auto keys = bytes ? ParseCameraScript(*bytes) : std::nullopt;
    if (!keys)
        return false;
    Reset(m_home);
    m_keys = std::move(*keys);
    BuildPath();
    return true;
}

void CCameraScript::SetKey(size_t index, const CameraPose& pose)
{
    if (index < m_keys.size())
        m_keys[index].pose = pose;
}

void CCameraScript::ApplyKey()
{
    if (m_key < m_keys.size())
        m_pose = {m_keys[m_key].pose.eye, m_keys[m_key].pose.target};
}

void CCameraScript::BuildPath()
{
    m_path.clear();
    for (size_t key = 0; key < m_keys.size(); ++key)
    {
        // A neighbour past the end is replaced by the stretch's own key, not by the last one: with
        // three keys, the stretch from key 1 uses key 1 again as its fourth point. PathEnd must
        // follow the same rule.
        const auto poseAt = [&](size_t index) { return m_keys[index < m_keys.size() ? index : key].pose; };
        const CameraPose a = poseAt(key > 0 ? key - 1 : 0), b = poseAt(key), c = poseAt(key + 1), d = poseAt(key + 2);
        for (size_t point = 0; point < kPointsPerKey; ++point)
        {
            const float u = static_cast<float>(point) / kPointsPerKey;
            m_path.push_back(
                {BSpline(a.eye, b.eye, c.eye, d.eye, u), BSpline(a.target, b.target, c.target, d.target, u)});
        }
    }
}

// Only poses change places; times and modes stay, so the times keep their order. With a home, the
// last key takes its pose and one more key holds it: a last time of 200 adds a key at 225.
void CCameraScript::Reverse()
{
    m_reversed = !m_reversed;
    for (size_t i = 0; i < m_keys.size() / 2; ++i)
        std::swap(m_keys[i].pose, m_keys[m_keys.size() - 1 - i].pose);
    if (!m_home || m_keys.empty())
        return;
    m_keys.back().pose = *m_home;
    AddKey({*m_home, m_keys.back().time + kHomeRestTime});
}

void CCameraScript::Play(bool start, bool backwards, bool fromCurrentCamera)
{
    Rewind();
    m_playing = start && !m_keys.empty();
    if (!start)
        RestoreView();
    if (!m_playing)
        return;

    if (backwards != m_reversed)
        Reverse();
    // Has to follow the reversal, which would otherwise move this pose away from the first key.
    if (const CViewCamera& camera = CViewCamera::GetInstance(); fromCurrentCamera && !backwards)
        SetKey(0, {camera.GetPosition(), camera.GetPosition() + kTargetDistance * camera.GetDirection()});
    BuildPath();
}

void CCameraScript::RestoreView()
{
    if (!m_saved)
        return;
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    SetTransform(device, D3DTS_VIEW, m_saved->view);
    SetTransform(device, D3DTS_PROJECTION, m_saved->projection);
    CViewCamera::GetInstance().SetPosition(m_saved->position);
    // A view is given back once: a later stop must not undo whatever the camera has done since.
    m_restoredPosition = m_saved->position;
    m_saved.reset();
}

// The time keeps running during a hold, so the camera jumps ahead when it is released. Elapsed
// time is added after the pose is chosen and thus shows in the next frame.
void CCameraScript::Update(bool hold, bool loop, bool restoreAtEnd)
{
    if (!m_playing)
        return;
    const uint32_t now = TickCount();
    // Unsigned subtraction stays correct when the tick counter wraps round.
    const float elapsed = static_cast<float>(now - m_lastUpdate.value_or(now)) * kUnitsPerMillisecond;
    if (IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice(); !m_lastUpdate)
        m_saved = {GetTransform(device, D3DTS_VIEW), GetTransform(device, D3DTS_PROJECTION),
                   CViewCamera::GetInstance().GetPosition()};
    if (!hold)
        Advance(loop, restoreAtEnd);
    m_time += elapsed;
    m_lastUpdate = now;
}

void CCameraScript::Advance(bool loop, bool restoreAtEnd)
{
    // A first key with a time above zero starts at once, without waiting for the clock to reach
    // it.
    m_time = std::max(m_time, m_keys[m_key].time);
    // A long frame can pass several keys: with times 0, 10 and 20, a time of 25 goes straight to
    // the last.
    for (size_t later = m_key + 1; later < m_keys.size(); ++later)
    {
        if (m_time >= m_keys[later].time)
            m_key = later;
    }
    // Arriving at the last key ends the run; its own stretch is not flown when there are several
    // keys.
    if (m_key + 1 == m_keys.size())
    {
        const std::optional<CameraPose> end = PathEnd();
        Rewind();
        m_playing = loop;
        if (!loop && restoreAtEnd)
            RestoreView();
        else if (!loop && end)
            return Settle(*end);
    }

    const CCameraScriptKey& key = m_keys[m_key];
    if (key.mode != 0 && key.mode != 1)
    {
        m_pose = {{}, !m_playing && restoreAtEnd ? m_restoredPosition : CVector3{}};
        return;
    }
    const float fraction = m_key + 1 == m_keys.size() ? 1 : (m_time - key.time) / (m_keys[m_key + 1].time - key.time);
    // Written as a negation so that a NaN fraction also falls back to the plain key pose.
    if (!(fraction >= 0.000001f))
        return ApplyKey();
    // Key 2 at a fraction of 0.25 gives point 225. A fraction of 1 on the last key would index
    // past the table, hence the limit below.
    const size_t point = m_key * kPointsPerKey + static_cast<size_t>(std::min(fraction, 1.0f) * kPointsPerKey);
    m_pose = m_path[std::min(point, m_path.size() - 1)];
}

// Needs at least one key. A single key serves as its own last stretch.
std::optional<CameraPose> CCameraScript::PathEnd() const
{
    // Where the last stretch arrives: its curve at u = 1, which the precomputed points stop just short of.
    const size_t last = m_keys.size() - 1;
    const size_t stretch = last > 0 ? last - 1 : 0;
    if (m_keys[stretch].mode != 0 && m_keys[stretch].mode != 1)
        return std::nullopt;
    const auto poseAt = [&](size_t index) { return m_keys[index <= last ? index : stretch].pose; };
    const CameraPose a = poseAt(stretch > 0 ? stretch - 1 : 0), b = poseAt(stretch), c = poseAt(stretch + 1),
                     d = poseAt(stretch + 2);
    return CameraPose{BSpline(a.eye, b.eye, c.eye, d.eye, 1), BSpline(a.target, b.target, c.target, d.target, 1)};
}

void CCameraScript::Settle(const CameraPose& end)
{
    // The scene draws with the script's camera only while it plays, so the frame that ends the run would otherwise
    // leave the view where the frame before it stood: short of the end by as much as that frame lasted.
    m_pose = end;
    CViewCamera::GetInstance().LookAt(end.eye, end.target);
}

CMatrix CCameraScript::GetViewMatrix() const
{
    return MatrixLookAt(m_pose.eye, m_pose.target, m_pose.up);
}
