/*
 * Moves an effect script on by one step per call and tells the caller whether it still runs, has
 * met an event or is finished. A script with sub-scripts only starts them in turn and merges their
 * results. Otherwise a chain of phases makes the parts, waits, shows the start parts, launches the
 * projectile and shows the hit parts, while each step past the delay also updates the shown parts.
 * Phases change before the part loop, so an arrival in one step changes the phase in the next.
 * Time comes from the clock in whole ticks.
 */
#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptHost.h"
#include "client/engine/effect/script/EffectScriptMath.h"
#include "client/engine/effect/script/EffectScriptRibbons.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/world/SceneLayer.h"
#include "common/base/Clock.h"
#include "common/base/math/Scalar.h"

namespace
{
/// A projectile this near its target has arrived.
constexpr float kArrivalDistance = 50;
/// A projectile that has flown this long has arrived, wherever it is.
constexpr uint32_t kLongestFlightMs = 100 * kEffectTickMs;

CMatrix DeviceView()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    return device ? GetTransform(device, D3DTS_VIEW) : MatrixIdentity();
}
} // namespace

// The first call only starts the clock and adds no ticks. After 2.5 tick lengths a later call adds
// 2 and moves the start on by 2, which leaves the half in place. The unsigned difference stays
// right when the millisecond counter wraps.
void CEffectScript::RunTicks(TickTimer& timer)
{
    const uint32_t now = TickCount();
    if (!timer.running)
    {
        timer.start = now;
        timer.running = true;
    }
    else if (now - timer.start >= kEffectTickMs)
    {
        // The part of a tick that is left over counts towards the next, so that the delays take as long at any
        // frame rate.
        const uint32_t ticks = (now - timer.start) / kEffectTickMs;
        timer.ticks += static_cast<int32_t>(ticks);
        timer.start += ticks * kEffectTickMs;
    }
}

// Stops the timer as well, so that counting begins at the next RunTicks and not at the reset.
void CEffectScript::ResetTicks(TickTimer& timer)
{
    timer = {};
}

EffectStepResult CEffectScript::Step(bool allowTransition)
{
    if (!m_loaded)
        return kEffectFinished;
    return m_subScripts.empty() ? StepParts(allowTransition) : StepComposite();
}

EffectStepResult CEffectScript::StepComposite()
{
    if (!m_subInitialised)
    {
        // Every sub-script is stepped once ahead of its delay and the result is dropped. For one
        // with parts of its own this is the Make phase, so its parts are loaded before its turn
        // comes.
        for (auto& sub : m_subScripts)
        {
            sub->SetVisible(m_visible);
            sub->Step(true);
        }
        m_subInitialised = true;
    }
    RunTicks(m_timer);
    if (m_subStarted < m_subScripts.size())
    {
        // The delay counts from the start of the sub-script before, or from a later event, as both
        // reset the timer. At most one starts per call: three with a delay of 0 need three calls.
        if (m_timer.ticks >= m_file.subScripts[m_subStarted].delay)
        {
            ++m_subStarted;
            ResetTicks(m_timer);
        }
    }
    else
    {
        ResetTicks(m_timer);
    }

    // Counted afresh in each call, since a finished sub-script is stepped again and reports its
    // end again. The full number can only be reached once all have started.
    size_t finished = 0;
    bool event = false;
    for (size_t index = 0; index < m_subStarted; ++index)
    {
        CEffectScript& sub = *m_subScripts[index];
        sub.SetVisible(m_visible);
        const EffectStepResult result = sub.Step(true);
        if (result == kEffectFinished)
            ++finished;
        else if (result == kEffectEvent)
        {
            m_rotation = sub.GetRotation();
            event = true;
        }
    }
    if (finished == m_subScripts.size())
    {
        ResetTicks(m_timer);
        m_eventReported = false;
        return kEffectFinished;
    }
    if (event)
        ResetTicks(m_timer);
    m_eventReported = event;
    return event ? kEffectEvent : kEffectRunning;
}

EffectStepResult CEffectScript::StepParts(bool allowTransition)
{
    switch (m_phase)
    {
    case Phase::Make:
        if (!m_partsMade)
        {
            LoadParts();
            GiveWeaponEffects();
            m_phase = Phase::Delay;
        }
        return kEffectRunning;
    case Phase::Delay:
        RunTicks(m_timer);
        if (m_timer.ticks >= m_file.startDelay)
        {
            ResetTicks(m_timer);
            m_phase = Phase::Start;
        }
        break;
    case Phase::Start:
        ShowStartParts(allowTransition);
        m_phase = Phase::Launch;
        break;
    case Phase::Launch:
        if (Projectile() == -1)
            m_phase = Phase::Flight;
        else
        {
            // Without its first start part the projectile leaves at once.
            const CEffectObject* first = m_file.startParts.empty() ? nullptr : Object(m_file.startParts[0]);
            // With a launch frame of 12, a start part at frame 11.5 still holds the projectile
            // back and one at 12.0 lets it go.
            const bool waiting =
                m_file.launchFrame != -1 && first && first->GetCurrentFrame() < static_cast<float>(m_file.launchFrame);
            if (!waiting)
                Launch();
        }
        break;
    case Phase::Flight: {
        const CEffectObject* projectile = Object(Projectile());
        // The flight is over when there is no projectile, when Fly has deleted it, or when Fly has
        // left it in place and flagged its arrival. The hit parts thus appear one step after the
        // arrival and are updated in that same step.
        if (Projectile() == -1 || !projectile || !projectile->IsActive() || (m_keepProjectile && m_projectileArrived) ||
            (m_hitOnArrival && m_hitArrived))
        {
            if (!m_file.endPoints.empty())
                ShowHitParts();
            m_phase = Phase::RunOut;
        }
        break;
    }
    case Phase::RunOut:
        break;
    }

    m_viewMatrix = m_facesScreen ? MatrixIdentity() : DeviceView();
    bool event = false;
    bool keep = false;
    if (m_phase != Phase::Delay)
    {
        // An anchored start part sets this again during the loop. That part and those after it
        // pass the anchor on to the ribbons, while those before it pass zero.
        m_anchorPosition = {};
        for (size_t part = 0; part < m_partObjects.size(); ++part)
        {
            EffectStepResult abort = kEffectRunning;
            StepPart(part, event, keep, abort);
            if (abort == kEffectFinished)
            {
                // The count must be back at 0 before the next step, because StepPart adds every
                // empty slot to it again.
                m_finishedCount = 0;
                return kEffectFinished;
            }
        }
        if (m_ribbons && m_ribbons->HasBeam())
            m_ribbons->TickBeam(m_newPoint);
        if (m_ribbons && m_lightningPresent && m_ribbons->IsLightningStarted())
            m_ribbons->FadeLightning();
    }

    EffectStepResult result;
    if (m_finishedCount == static_cast<int32_t>(m_partObjects.size()))
    {
        m_eventReported = false;
        const bool lightningLeft = m_lightningPresent && m_ribbons && !m_ribbons->IsLightningFaded();
        // An event in the step in which the last part ends is returned first, and the next call
        // finds the same empty slots and reports the end. Lightning that is still fading keeps a
        // script without parts running.
        result = event ? kEffectEvent : lightningLeft ? kEffectRunning : kEffectFinished;
    }
    else
    {
        result = event ? kEffectEvent : kEffectRunning;
        m_eventReported = keep;
    }
    m_finishedCount = 0;
    return result;
}

void CEffectScript::ShowStartParts(bool allowTransition)
{
    const auto& transition = m_file.screenTransition;
    if (m_visible && allowTransition && transition[0] != -1 && m_playerOwned && !m_transitionDone)
    {
        if (CSceneLayer::HourOfDay > 9.0f && CSceneLayer::HourOfDay < 16.0f)
            GetEffectScriptHost().StartWeatherBlend(transition[0], transition[1], transition[2]);
        // Set outside the hours too, so a script first shown at 8:00 does not start the blend once
        // 9:00 has passed.
        m_transitionDone = true;
    }
    const uint32_t now = TickCount();
    for (const int32_t part : m_file.startParts)
    {
        CEffectObject* object = Object(part);
        if (!object)
            continue;
        object->SetRotation({});
        object->SetPosition(m_file.startPoint + m_file.parts[part].startOffset);
        // Counting from the moment of showing keeps the time since loading out of the first
        // Update.
        m_partStates[part].lastUpdate = now;
        object->SetActive(true);
        object->SetLoop(false);
    }
}

// Empty without an anchor record, an owner model or the named bone. The offset turns with the bone
// and is scaled together with the bone's position: unturned, an offset of 2 on a bone at 10 in a
// model of scale 1.5 lies 18 from the start point.
std::optional<std::pair<CVector3, CQuaternion>> CEffectScript::AnchoredPose()
{
    const auto& anchor = m_file.boneAnchor;
    CEffectScriptHost& host = GetEffectScriptHost();
    if (!anchor || !m_ownerModel)
        return std::nullopt;
    const std::optional<EffectScriptBone> bone = host.FindBone(m_ownerModel, anchor->boneName);
    if (!bone)
        return std::nullopt;
    const float scale = host.GetModelScale(m_ownerModel);
    const CVector3 turned = QuaternionRotateVector(anchor->offset, bone->rotation);
    return std::pair{m_file.startPoint + (turned + bone->position) * scale,
                     QuaternionMultiply(anchor->rotation, bone->rotation)};
}

void CEffectScript::Launch()
{
    CEffectScriptHost& host = GetEffectScriptHost();
    const bool ownerLive = m_ownerModel && host.IsModelOfLiveCreature(m_ownerModel);
    if (m_targetModel && !ownerLive)
    {
        if (const std::optional<EffectScriptBone> chest = host.FindBone(m_targetModel, "CHEST"))
            m_targetChestHeight = host.GetModelScale(m_targetModel) * chest->position.y;
    }
    CVector3& offset = m_file.launchOffset;
    // The offset is turned inside the file record itself, so a second turn would add to the first,
    // which the flag prevents. Its height stays as it was, as only x and z are written back.
    if (offset != CVector3{} && !m_launchOffsetTurned)
    {
        const CVector3 turned = TurnOffset(offset, FacingOf(m_file.startPoint, m_direction));
        offset.x = turned.x;
        offset.z = turned.z;
        m_launchOffsetTurned = true;
    }
    std::optional<std::pair<CVector3, CQuaternion>> anchored;
    // Here the anchor serves an owner that is not a live creature, and its position replaces the
    // launch offset. For a live one, StepPart applies the anchor to the start parts instead.
    if (!ownerLive)
        anchored = AnchoredPose();
    const CVector3 launch = anchored ? anchored->first : m_file.startPoint + offset;

    const uint32_t now = TickCount();
    for (const int32_t part : m_file.movingParts)
    {
        // -1 ends the list, while a part without an object is only passed over.
        if (part == -1)
            break;
        CEffectObject* object = Object(part);
        if (!object)
            continue;
        object->SetLoop(true);
        object->SetRotation({});
        object->SetPosition(launch);
        m_partStates[part].lastUpdate = now;
        m_partStates[part].moving = true;
        object->SetActive(true);
    }
    // All three points start out equal, so a step that comes before the first tick leaves the
    // projectile where it was launched.
    m_file.previousPoint = m_file.currentPoint = m_newPoint = launch;
    m_speed = m_file.initialSpeed;
    m_flightStart = m_flightTick = now;
    m_phase = Phase::Flight;

    m_ribbons->StartPartTrails(launch);
    if (m_file.beam && !m_file.endPoints.empty())
        m_ribbons->MakeBeam(launch, m_file.endPoints[0] + CVector3{0, m_targetChestHeight, 0});
}

// Needs at least one end point, which StepParts checks before the call. Looping is turned off so
// that the parts can run out and be counted as finished, unless their own loop frames turn it on
// again in StepPart.
void CEffectScript::ShowHitParts()
{
    const uint32_t now = TickCount();
    for (const int32_t part : m_file.hitParts)
    {
        if (part == -1)
            break;
        CEffectObject* object = Object(part);
        if (!object)
            continue;
        object->SetLoop(false);
        object->SetRotation({});
        object->SetPosition(m_file.endPoints[0] + m_file.hitOffset);
        m_partStates[part].lastUpdate = now;
        object->SetActive(true);
    }
}

CVector3 CEffectScript::TargetPoint() const
{
    // A chest height of -1 stands for none. An end point at height 100 with a launch offset of 30
    // then gives a target at 130.
    const float lift = m_targetChestHeight != -1 ? m_targetChestHeight : m_file.launchOffset.y;
    const CVector3& base = m_file.endPoints.empty() ? m_file.startPoint : m_file.endPoints[0];
    return base + CVector3{0, lift, 0};
}

// Returns false when nothing is left to update: the slot is empty, the part has just ended, or the
// flight ended the whole script through `abort`. The return value does not tell these apart.
bool CEffectScript::StepPart(size_t index, bool& eventFlag, bool& keepFlag, EffectStepResult& abort)
{
    CEffectObject* object = m_partObjects[index].get();
    if (!object)
    {
        ++m_finishedCount;
        return false;
    }
    // A hidden part is not counted as finished, so the script goes on waiting for hit parts that
    // have yet to be shown.
    if (!object->IsActive())
        return true;
    EsfPart& part = m_file.parts[index];
    PartState& state = m_partStates[index];
    const auto partIndex = static_cast<int32_t>(index);
    CEffectScriptHost& host = GetEffectScriptHost();

    // Done in the first step after showing, because ShowStartParts and ShowHitParts turn looping
    // off. Doing it only once lets Fly end the loop on arrival for good. Negative frames become 0
    // first, as the cast would make them huge.
    if (part.loopFirstFrame != -1 && !state.loopApplied)
    {
        object->SetLoop(true);
        object->SetLoopStartFrame(static_cast<uint32_t>(std::max(part.loopFirstFrame, 0)));
        object->SetLoopEndFrame(static_cast<uint32_t>(std::max(part.loopEndFrame, 0)));
        state.loopApplied = true;
    }

    const bool isStartPart = std::ranges::find(m_file.startParts, partIndex) != m_file.startParts.end();
    if (isStartPart && m_file.boneAnchor && m_ownerModel && host.IsModelOfLiveCreature(m_ownerModel))
    {
        if (const auto pose = AnchoredPose())
        {
            EsfBoneAnchor& anchor = *m_file.boneAnchor;
            // The first pose is used and stored in any case, and an anchor that does not follow
            // keeps to the stored position from then on. The script has one anchor, so a second
            // start part shares the first one's capture.
            const CVector3 position = !anchor.followPosition && anchor.captured ? anchor.frozenPosition : pose->first;
            object->SetPosition(position);
            object->SetRotationQuat(!anchor.followRotation && anchor.captured ? CQuaternion{} : pose->second);
            if (!anchor.captured)
            {
                anchor.captured = true;
                anchor.frozenPosition = pose->first;
                anchor.frozenRotation = pose->second;
            }
            m_anchorPosition = position;
        }
    }

    if (part.faceDirection && !state.facingDone)
    {
        if (!m_faceEveryFrame)
            state.facingDone = true;
        const FlightAngles angles = FacingOf(m_file.startPoint, m_direction);
        state.facingAngles = {angles.pitch, angles.yaw, angles.roll};
        CQuaternion rotation = QuaternionRotationYawPitchRoll(angles.yaw, angles.pitch, 0);
        if (m_rotationSet)
        {
            // Taking the bone's rotation out once leaves m_rotation relative to the bone.
            // Multiplied in again below, it gives the same rotation at first and turns with the
            // bone later.
            if (!m_rotationCombined)
            {
                m_rotation = QuaternionMultiply(m_rotation, QuaternionConjugate(m_boneRotation));
                m_rotationCombined = true;
            }
            rotation = QuaternionMultiply(m_rotation, m_boneRotation);
        }
        object->SetRotationQuat(rotation);
    }

    if (m_attached)
    {
        if (const auto& window = m_file.timeWindow)
        {
            const float hour = CSceneLayer::HourOfDay;
            const auto first = static_cast<float>(window->firstHour);
            const auto last = static_cast<float>(window->lastHour);
            // A window whose first hour is the larger one runs over midnight. From 20 to 4, hour
            // 23 is inside because it is not below 20, and hour 12 is outside because it lies
            // between 4 and 20. Both bounds belong to the window.
            m_inWindow =
                window->firstHour <= window->lastHour ? first <= hour && hour <= last : !(last < hour && hour < first);
        }
        // Set after the facing above, so the angles of an attached script replace it.
        object->SetRotationQuat(QuaternionRotationYawPitchRoll(m_angles.y * kScriptDegree, m_angles.x * kScriptDegree,
                                                               m_angles.z * kScriptDegree));
    }

    if (m_visible && m_playerOwned)
        FireCameraKeys(index);

    if (partIndex == Projectile() && m_partStates[index].moving)
    {
        // After a false the object may be deleted, so `object` must not be used again in this
        // call.
        if (!Fly(index, keepFlag, abort))
            return false;
    }

    if (m_visible)
        FireSoundKeys(index);

    // Read before the Update below, so ribbons and events go by the frame that the step before has
    // reached.
    const float frame = object->GetCurrentFrame();
    m_ribbons->StepTrailGroups(partIndex, frame, m_anchorPosition);
    if (m_file.swarm)
        m_ribbons->StepSwarm(partIndex, frame, m_anchorPosition);

    // Events passed together share one flag: with events at 10 and 20, a slow step that finds
    // frame 23.5 uses up both and reports once. The frames must ascend, as a large one holds back
    // those after it.
    while (state.nextEvent < part.eventFrames.size() && static_cast<float>(part.eventFrames[state.nextEvent]) <= frame)
    {
        eventFlag = true;
        ++state.nextEvent;
    }
    FireCreatureKeys(index);

    const uint32_t now = TickCount();
    const uint32_t elapsed = now - state.lastUpdate;
    // With an interval of 40 ms, an elapsed 100 ms goes to Update in one call, and lastUpdate is
    // set 20 ms back.
    if (elapsed >= object->GetFrameInterval())
    {
        if (!object->Update(elapsed, CEffectObject::kOwnTiming))
        {
            ++m_finishedCount;
            m_partObjects[index].reset();
            return false;
        }
        // What is left of a frame interval counts towards the next.
        state.lastUpdate = now - elapsed % object->GetFrameInterval();
    }
    return true;
}

// Moves the projectile by the ticks since the last call and settles its arrival. Without an end
// point it ends the whole script. False means that the script was ended or the projectile deleted.
bool CEffectScript::Fly(size_t index, bool& keepFlag, EffectStepResult& abort)
{
    if (m_file.endPoints.empty())
    {
        abort = kEffectFinished;
        return false;
    }
    CEffectObject& object = *m_partObjects[index];
    EsfPart& part = m_file.parts[index];
    const CVector3 target = TargetPoint();
    CVector3& current = m_file.currentPoint;
    CVector3& previous = m_file.previousPoint;

    const uint32_t now = TickCount();
    const uint32_t ticks = (now - m_flightTick) / kEffectTickMs;
    m_flightTick += ticks * kEffectTickMs;
    // A slow frame moves the projectile by one tick's step, while its speed and drift change for every tick.
    for (uint32_t tick = 0; tick < ticks; ++tick)
    {
        if (m_ribbons->HasBeam())
        {
            // The call stands before the flag, because `||` would otherwise skip the beam's
            // advance once the flag is set.
            keepFlag = m_ribbons->AdvanceBeam(m_newPoint) || keepFlag;
            continue;
        }
        const CVector3 way = (target - current).GetNormalized();
        // `current` does not change in this loop, so only the last tick's step remains. From speed
        // 10 with acceleration 2 and no drift, three ticks move the projectile by 14 and leave the
        // speed at 16.
        m_newPoint = current + m_speed * way + part.driftVelocity;
        part.driftVelocity = (part.driftVelocity + part.driftAcceleration) * 0.9f;
        m_speed += m_file.acceleration;
    }
    if (m_lightningPresent)
        m_ribbons->FollowLightning(m_newPoint, target);
    if (!m_file.fixedOrientation)
    {
        // These are still the points of the move before, as both shift only further down.
        const FlightAngles angles = AnglesFromPoints(-(target - previous), -(target - current));
        m_file.flightAngles = {angles.pitch, angles.yaw, angles.roll};
        object.SetRotationQuat(RotationOf(angles));
    }

    bool arrived = false;
    if (ticks > 0)
    {
        previous = current;
        current = m_newPoint;
        const CVector3 before = target - previous;
        const CVector3 after = target - current;
        // A negative product means that the target was passed on the ground plane, even by more
        // than the arrival distance: 60 left along x before and -70 after give -4200. The flag
        // brings in the arrival of a beam.
        arrived = before.x * after.x + before.z * after.z < 0 || Vec3Distance(current, target) < kArrivalDistance ||
                  now - m_flightStart >= kLongestFlightMs || keepFlag;
    }
    if (!arrived)
    {
        if (m_partStates[index].moving)
        {
            object.SetPosition(current);
            // The second point is a forecast of the next move, made with the speed and drift that
            // the ticks above have already changed.
            if (ticks > 0)
                m_ribbons->AddPartTrailPoints(current, current + m_speed * (target - current).GetNormalized() +
                                                           part.driftVelocity);
        }
        // The maximum is applied last: of bounds that leave no room, it wins.
        if (m_speed < m_file.minSpeed)
            m_speed = m_file.minSpeed;
        if (m_speed > m_file.maxSpeed)
            m_speed = m_file.maxSpeed;
        return true;
    }

    // Keeps StepPart from calling Fly again for a projectile that stays in place.
    m_partStates[index].moving = false;
    bool deleted = false;
    if (m_hitOnArrival)
    {
        // With no hit part to show, the projectile stops looping and plays to its end. An empty
        // list gives true here as well.
        const bool noHitParts = std::ranges::all_of(m_file.hitParts, [&](int32_t hit) { return !Object(hit); });
        if (noHitParts)
            object.SetLoop(false);
        m_hitArrived = true;
        object.SetPosition(target);
        object.SetArrivalFrame(TruncateToInt(object.GetCurrentFrame()));
    }
    else if (m_keepProjectile)
    {
        object.SetLoop(false);
        m_projectileArrived = true;
        object.SetPosition(target);
    }
    else
    {
        ++m_finishedCount;
        // `object` refers to what this slot held, so nothing below may use it.
        m_partObjects[index].reset();
        deleted = true;
    }
    const CVector3& angles = m_file.flightAngles;
    m_rotation = QuaternionRotationYawPitchRoll(angles.y, angles.x, angles.z);
    if (m_linkRotation && m_linkedScript)
    {
        m_linkedScript->m_rotation = m_rotation;
        m_linkedScript->m_rotationSet = true;
        // Makes the linked script take its bone's rotation out of the new value once more.
        m_linkedScript->m_rotationCombined = false;
    }
    keepFlag = true;
    m_ribbons->EndPartTrails();
    return !deleted;
}
