/*
 * Makes, steps and draws the ribbons of one script: trail groups, a swarm, the projectile's
 * trails, a beam and a lightning bolt. The settings and the started and ended flags live in the
 * script's `m_file`, while the ribbons live here and are matched to their records by index. The
 * step methods start a group at its frame, move its end points and drop it at its end frame.
 * Projectile trails, beam and bolt are driven by calls from outside, each needing its start call
 * first. `Render` only draws what these have left.
 */
#include "client/engine/effect/script/EffectScriptRibbons.h"

#include "client/engine/effect/EffectStates.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/effect/script/EffectScriptHost.h"
#include "client/engine/effect/script/EffectScriptMath.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/Draw.h"
#include "client/engine/graphics/device/StateScope.h"
#include "common/base/Clock.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

namespace
{
/// A target without a chest bone to aim at is aimed at this high.
constexpr float kDefaultTargetHeight = 100;
/// Trails that one group may hold; the count comes from the file.
constexpr int32_t kMostTrailsPerGroup = 256;
constexpr CVector3 kUp{0, 1, 0};

// Gives multiples of 1/scale from 0 up to, but not including, `range`: 2.5 with a scale of 100
// gives 0.00 to 2.49. A scale of 1 gives whole numbers.
float RandomFraction(float range, float scale)
{
    return static_cast<float>(RandomBelow(TruncateToInt(range * scale))) / scale;
}

/// Ticks since `tickTime`, which moves on when there is at least one; one at the first call.
uint32_t CatchUpTicks(std::optional<uint32_t>& tickTime)
{
    const uint32_t now = TickCount();
    if (!tickTime)
    {
        tickTime = now;
        return 1;
    }
    // Unsigned subtraction keeps the difference right when the clock wraps around. The elapsed
    // time must exceed one tick, so exactly one tick still gives 0.
    const uint32_t ticks = now - *tickTime > kEffectTickMs ? (now - *tickTime) / kEffectTickMs : 0;
    *tickTime += ticks * kEffectTickMs;
    // The time stamp moved by whole ticks only, so the remainder counts next time: after 2.5 ticks
    // this returns 2 and half a tick stays pending.
    return ticks;
}

TrailBlend BlendOf(int32_t mode)
{
    return static_cast<TrailBlend>(mode);
}
} // namespace

CVector3 ScriptJitter(float range)
{
    CVector3 jitter;
    if (range <= 0)
        return jitter;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The added 0.1 keeps an offset from being exactly 0. A range of 2 gives 0.0001 to 1.9991,
        // and the sign is then drawn at random.
        jitter[axis] = (static_cast<float>(RandomBelow(TruncateToInt(range * 1000))) + 0.1f) * 0.001f;
        if (Random() % 2 == 1)
            jitter[axis] = -jitter[axis];
    }
    return jitter;
}

CEffectScriptRibbons::CEffectScriptRibbons(CEffectScript& script) : m_script(script)
{
    // One state for each trail group, so that `StepTrailGroups` and `Render` can use the index of
    // the file's group here too.
    m_groups.resize(script.m_file.trailGroups.size());
    if (const auto& overlay = script.m_file.overlay)
    {
        SetTextureFolder(GetDataPaths().EffectTexturePath);
        m_overlayTexture.Load(overlay->textureName);
    }
    if (const auto& swarm = script.m_file.swarm)
    {
        for (const std::string& name : swarm->textureNames)
        {
            SwarmGroup& group = m_swarm.emplace_back();
            group.textureName = name;
            group.width = swarm->minWidth + RandomFraction(swarm->maxWidth - swarm->minWidth, 10000);
            // Whole units from 1 to 800, later the range of the random shift of this ribbon's end
            // point.
            group.jitter = static_cast<float>(RandomBelow(800) + 1);
            const int scrollRange = TruncateToInt(swarm->scrollRange * 10000);
            // A range of 0.5 becomes 5000 and gives steps from 0.01 to 0.5099. Below 0.0001 the
            // range truncates to 0 and the texture does not scroll.
            group.scrollStep = scrollRange < 1 ? 0 : static_cast<float>(RandomBelow(scrollRange)) * 0.0001f + 0.01f;
        }
    }
}

CEffectScriptRibbons::~CEffectScriptRibbons() = default;

// Trail groups and the swarm.

CVector3 CEffectScriptRibbons::FirstPoint(const CVector3& spawnOffset, const CVector3& anchor, bool turnHeight) const
{
    // A script anchored to a bone starts its ribbons there and ignores the spawn offset.
    if (m_script.m_file.boneAnchor)
        return anchor;
    const CVector3& start = m_script.m_file.startPoint;
    const CVector3 turned = TurnOffset(spawnOffset, FacingOf(start, m_script.m_direction));
    // The offset is turned to the script's horizontal facing. Trail groups keep its height as
    // written, while the swarm takes the turned height.
    return start + CVector3{turned.x, turnHeight ? turned.y : spawnOffset.y, turned.z};
}

CVector3 CEffectScriptRibbons::GroupEndPoint() const
{
    CEffectScriptHost& host = GetEffectScriptHost();
    float height = kDefaultTargetHeight;
    // The default height holds unless the script has a target and its owner's model belongs to a
    // live creature. Then the chest decides: a bone at 60 on a model scaled by 1.5 gives 90, and a
    // bone that is not found gives 0.
    if (m_script.m_targetModel && m_script.m_ownerModel && host.IsModelOfLiveCreature(m_script.m_ownerModel))
    {
        const std::optional<EffectScriptBone> chest = host.FindBone(m_script.m_targetModel, "CHEST");
        height = chest ? host.GetModelScale(m_script.m_targetModel) * chest->position.y : 0;
    }
    // Needs an end point. `StepTrailGroups` does not start a group without one.
    return m_script.m_file.endPoints[0] + CVector3{0, height, 0};
}

// Each group goes from waiting to running to ended, one change per call at most, and an ended
// group does not start again while its flags stand.
void CEffectScriptRibbons::StepTrailGroups(int32_t part, float frame, const CVector3& anchor)
{
    EsfScript& file = m_script.m_file;
    const uint32_t now = TickCount();
    for (size_t index = 0; index < file.trailGroups.size(); ++index)
    {
        EsfTrailGroup& group = file.trailGroups[index];
        GroupState& state = m_groups[index];
        if (!group.started)
        {
            // A group keeps waiting until both ends are known and the script is in the start part
            // at or past the start frame.
            if (!file.startSet || file.endPoints.empty() || part != group.startPart ||
                frame < static_cast<float>(group.startFrame))
                continue;
            group.started = true;
            group.startTime = static_cast<int32_t>(now);
            state.lastUpdate = now;
            const TrailStyle style{.pointCount = group.pointCount,
                                   .halfWidth = group.width,
                                   .crossStrips = group.fadeMode > 0,
                                   .color = static_cast<uint32_t>(group.color),
                                   .scrollSpeed = static_cast<float>(group.scrollStep),
                                   .jitterMin = group.spreadLow,
                                   .jitterMax = group.spreadHigh};
            for (int32_t trail = 0; trail < std::min(group.trailCount, kMostTrailsPerGroup); ++trail)
            {
                auto& made = state.trails.emplace_back(std::make_unique<CTrail>(style, group.textureName));
                made->SetFirstPoint(FirstPoint(group.spawnOffset, anchor, false));
                // Each trail draws its own shift, which sets the trails of a group apart. Later
                // updates aim at the end point without it.
                made->SetLastPoint(GroupEndPoint() + ScriptJitter(group.jitter));
                made->FillPoints();
            }
            // The points were just filled, so the first update waits for the group's interval.
            continue;
        }
        if (group.ended)
            continue;
        if (part == group.endPart && frame >= static_cast<float>(group.endFrame))
        {
            group.ended = true;
            // Only the ribbons go. The group's state stays in the list, since removing it would
            // shift the indices of the groups behind it.
            state.trails.clear();
            continue;
        }
        // Whole ticks are compared, and an interval of 0 updates on every call. After a long pause
        // there is still just one update, as `lastUpdate` jumps to the present instead of catching
        // up.
        if (static_cast<int32_t>((now - state.lastUpdate) / kEffectTickMs) < group.intervalTicks)
            continue;
        state.lastUpdate = now;
        for (auto& trail : state.trails)
        {
            // Without `reaim` the ribbon's start stays where it was made, while its far end
            // follows the target in either case.
            if (group.reaim)
                trail->SetFirstPoint(FirstPoint(group.spawnOffset, anchor, false));
            trail->SetLastPoint(GroupEndPoint());
            trail->Update();
        }
    }
}

CVector3 CEffectScriptRibbons::RandomlyTurnedDirection() const
{
    const FlightAngles turn{.pitch = static_cast<float>(Random() % 360) * kScriptDegree,
                            .yaw = static_cast<float>(Random() % 360) * kScriptDegree,
                            .roll = static_cast<float>(Random() % 360) * kScriptDegree};
    // Normalized before the turn, so the result has length 1 and the caller sets the reach.
    return TurnOffset(m_script.m_direction.GetNormalized(), turn);
}

CVector3 CEffectScriptRibbons::SwarmEndPoint(const CVector3& first, const SwarmGroup& group) const
{
    // The added 0.01 keeps the reach above 0: a spread of 5 gives 0.01 to 5.00. The group's jitter
    // then shifts the point on each axis.
    const float reach = RandomFraction(m_script.m_file.swarm->spreadScale, 100) + 0.01f;
    return first + RandomlyTurnedDirection() * reach + ScriptJitter(group.jitter);
}

void CEffectScriptRibbons::StepSwarm(int32_t part, float frame, const CVector3& anchor)
{
    EsfSwarm& swarm = *m_script.m_file.swarm;
    const uint32_t now = TickCount();
    if (!swarm.started)
    {
        if (part != swarm.startPart || frame < static_cast<float>(swarm.startFrame))
            return;
        swarm.started = true;
        swarm.startTime = static_cast<int32_t>(now);
        for (SwarmGroup& group : m_swarm)
        {
            // With a scale of 1 the half width is a whole number plus 0.01: a width of 3.7 gives
            // 0.01, 1.01 or 2.01.
            const TrailStyle style{.pointCount = 4,
                                   .halfWidth = RandomFraction(group.width, 1) + 0.01f,
                                   .scrollSpeed = group.scrollStep,
                                   .jitterMin = -20,
                                   .jitterMax = 20};
            group.trail = std::make_unique<CTrail>(style, group.textureName);
            // Kept in a variable because the end point is measured from this same point.
            const CVector3 first = FirstPoint(swarm.spawnOffset, anchor, true);
            group.trail->SetFirstPoint(first);
            group.trail->SetLastPoint(SwarmEndPoint(first, group));
            group.trail->FillPoints();
        }
        return;
    }
    if (swarm.ended)
        return;
    if (part == swarm.endPart && frame >= static_cast<float>(swarm.endFrame))
    {
        swarm.ended = true;
        for (SwarmGroup& group : m_swarm)
            group.trail.reset();
        return;
    }
    swarm.startTime = static_cast<int32_t>(now);
    for (SwarmGroup& group : m_swarm)
    {
        // A file may say the swarm has started, though its ribbons are made only when it starts here.
        if (!group.trail)
            continue;
        // From here on the spawn offset plays no part. Without a bone the start jumps to a random
        // point one unit from the script's start on each call, which makes the ribbons flicker
        // around it.
        const CVector3 first =
            m_script.m_file.boneAnchor ? anchor : m_script.m_file.startPoint + RandomlyTurnedDirection();
        group.trail->SetFirstPoint(first);
        group.trail->SetLastPoint(SwarmEndPoint(first, group));
        group.trail->Update();
    }
}

// The projectile's trails and the beam.

void CEffectScriptRibbons::StartPartTrails(const CVector3& point)
{
    m_partTrailsStarted = true;
    // A second start replaces the old trails, so the list stays parallel to the file's records, as
    // `EndPartTrails` and `Render` expect.
    m_partTrails.clear();
    for (const EsfPartTrail& record : m_script.m_file.partTrails)
    {
        const TrailStyle style{.pointCount = record.pointCount,
                               .halfWidth = record.width,
                               .crossStrips = record.fadeMode > 0,
                               .scrollSpeed = record.scrollStep};
        auto& trail = m_partTrails.emplace_back(std::make_unique<CTrail>(style, record.textureName));
        // Gives `AddPartTrailPoints` a point from which to draw its first curve.
        trail->AddPoint(point);
    }
}

void CEffectScriptRibbons::AddPartTrailPoints(const CVector3& current, const CVector3& next)
{
    constexpr int kSplinePoints = 20;
    for (auto& trail : m_partTrails)
    {
        const std::span<const CVector3> points = trail->GetAddedPoints();
        if (points.empty())
        {
            trail->AddPoint(current);
            continue;
        }
        // Both points are copied before the loop, because `points` looks into the trail that
        // `AddPoint` is about to change. With a single point so far, it also serves as the one
        // before.
        const CVector3 last = points.back();
        const CVector3 before = points.size() > 1 ? points[points.size() - 2] : last;
        // Fills the stretch from the last point to `current` with 20 points at t = 0.05 to 1. t =
        // 0 is left out, as it would repeat the last point. `next` only bends the curve and is not
        // reached.
        for (int step = 1; step <= kSplinePoints; ++step)
            trail->AddPoint(Vec3CatmullRom(before, last, current, next, static_cast<float>(step) * 0.05f));
    }
}

void CEffectScriptRibbons::EndPartTrails()
{
    // The trails are kept and go on being drawn. The tail value is the record's scroll step
    // without its fraction, so 3.7 gives 3.
    for (size_t index = 0; index < m_partTrails.size(); ++index)
        m_partTrails[index]->SetStickyTail(TruncateToInt(m_script.m_file.partTrails[index].scrollStep));
}

void CEffectScriptRibbons::MakeBeam(const CVector3& launch, const CVector3& target)
{
    EsfBeam& beam = *m_script.m_file.beam;
    // Written back into the script's own beam record, where the rest of the script can read it.
    beam.length = Vec3Distance(target, launch);
    const TrailStyle style{.pointCount = EsfBeam::kPointCount,
                           .halfWidth = beam.width,
                           .crossStrips = true,
                           .scrollSpeed = static_cast<float>(beam.scrollStep)};
    m_beam = std::make_unique<CTrail>(style, beam.textureName);
    m_beam->SetFirstPoint(launch);
    m_beam->SetLastPoint(target);
    m_beam->SetParams({.midFactor = beam.paramE,
                       .controlDistance = beam.paramF,
                       .speed = beam.paramB,
                       .acceleration = beam.paramC,
                       .alphaFadeRate = beam.paramA,
                       .maxLength = beam.paramD,
                       .preset = beam.style,
                       .shrink = beam.paramH,
                       .shrinkStep = beam.paramI,
                       .textureByPoint = beam.paramJ != 0});
    // Forgets the time of an earlier beam, so the first `TickBeam` makes exactly one step instead
    // of catching up on the time in between.
    m_beamTick.reset();
}

bool CEffectScriptRibbons::AdvanceBeam(CVector3& head)
{
    // Makes one step whatever the time, and needs `MakeBeam` first. The result of that step is
    // returned as the arrival.
    const bool arrived = m_beam->Update(true);
    head = m_beam->GetHead();
    return arrived;
}

void CEffectScriptRibbons::TickBeam(CVector3& head)
{
    // `head` stays untouched when no tick is due. Arrival is not reported on this path.
    for (uint32_t tick = CatchUpTicks(m_beamTick); tick > 0; --tick)
        AdvanceBeam(head);
}

// The lightning bolt.

void CEffectScriptRibbons::EnsureLightning()
{
    // The bolt and its texture are made once, and later calls keep its state, including the fading
    // alphas.
    if (m_lightning)
        return;
    Lightning& bolt = m_lightning.emplace();
    const auto& style = m_script.m_file.lightningStyle;
    SetTextureFolder(GetDataPaths().EffectTexturePath);
    bolt.texture.Load(style ? style->textureName : "lightningbeam2.DDS");
}

bool CEffectScriptRibbons::IsLightningFaded() const
{
    // A bolt that was not made or not started counts as faded, so a caller waiting for the fade
    // does not wait for it.
    return !m_lightning || !m_lightning->started ||
           std::ranges::all_of(m_lightning->alphas, [](float alpha) { return alpha <= 0; });
}

void CEffectScriptRibbons::FollowLightning(const CVector3& newPoint, const CVector3& target)
{
    EnsureLightning();
    Lightning& bolt = *m_lightning;
    const EsfScript& file = m_script.m_file;
    const CVector3& start = file.startPoint;
    bolt.start = start + file.launchOffset;
    // The zero vector stands for no new point yet, and the bolt then has no length.
    if (newPoint == CVector3{})
        bolt.end = bolt.start;
    else
        bolt.end = Vec3Distance(target, start) <= Vec3Distance(newPoint, start) ? target : newPoint;

    const auto& style = file.lightningStyle;
    if (!style || style->jitter)
    {
        // Drawn once, before the bolt counts as started: a whole number from -23 to 23 on each
        // axis. Later calls add the same shift to a freshly set start, so it neither flickers nor
        // adds up.
        if (!bolt.started)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                bolt.jitter[axis] = static_cast<float>(Random() % 24);
                if (Random() % 2 == 1)
                    bolt.jitter[axis] = -bolt.jitter[axis];
            }
        }
        bolt.start += bolt.jitter;
    }
    bolt.started = true;
    WriteLightningVertices();
}

void CEffectScriptRibbons::WriteLightningVertices()
{
    Lightning& bolt = *m_lightning;
    const EsfScript& file = m_script.m_file;
    const CVector3 along = file.endPoints.empty() ? CVector3{} : (file.endPoints[0] - file.startPoint).GetNormalized();
    const CVector3 side = Vec3Cross(along, kUp).GetNormalized();
    const float width = (file.lightningStyle ? file.lightningStyle->width : 1.0f) * 4;
    // Two strips cross along the bolt, one spread sideways and one upwards, so that it does not
    // vanish when one of them is seen edge on.
    const CVector3 sides[] = {side, kUp};
    for (size_t quad = 0; quad < 2; ++quad)
    {
        // Reaches to both sides of the line, so a style width of 1 makes a strip 8 units across.
        const CVector3 across = sides[quad] * width;
        // In triangle strip order. Even corners lie at the start and odd ones at the end, which
        // `FadeLightning` relies on.
        const CVector3 corners[] = {bolt.start - across, bolt.end - across, bolt.start + across, bolt.end + across};
        const float uv[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (size_t k = 0; k < 4; ++k)
        {
            // The alpha goes into the top byte over white: 0.5 gives 127 and the colour
            // 0x7FFFFFFF.
            const uint32_t alpha = static_cast<uint32_t>(TruncateToInt(bolt.alphas[k] * 255));
            bolt.quads[quad][k] = {corners[k], (alpha << 24) | 0xFFFFFF, uv[k][0], uv[k][1]};
        }
    }
}

// Needs a bolt made by `EnsureLightning`. The alphas fall by elapsed ticks, so the fade takes the
// same time at any frame rate.
void CEffectScriptRibbons::FadeLightning()
{
    Lightning& bolt = *m_lightning;
    for (uint32_t tick = CatchUpTicks(bolt.tickTime); tick > 0; --tick)
    {
        constexpr float kSideFade = 0.06f;
        constexpr float kMiddleFade = 0.04f;
        // The corners at the start lose 0.06 a tick and those at the end 0.04, so from full alpha
        // the start is gone after 17 ticks and the end after about 25. Stopping at 0 keeps the
        // conversion to a colour byte in range.
        for (size_t k = 0; k < 4; ++k)
            bolt.alphas[k] = std::max(bolt.alphas[k] - (k % 2 == 0 ? kSideFade : kMiddleFade), 0.0f);
    }
    WriteLightningVertices();
}

// Drawing.

void CEffectScriptRibbons::Render(bool visible)
{
    const EsfScript& file = m_script.m_file;
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    // `visible` hides only the bolt; the ribbons below are drawn without regard to it.
    if (m_script.m_lightningPresent && m_lightning && m_lightning->started && visible)
    {
        CStateScope scope(device);
        // The vertices are already in world space, so no further transform may apply.
        scope.SetTransform(D3DTS_WORLD, MatrixIdentity());
        // Light is added on top of the scene, scaled by alpha. Culling is off because the flat
        // strips are seen from both sides, and depth is not written so that they do not hide what
        // is drawn after them.
        scope.SetRenderStates({{D3DRS_CULLMODE, D3DCULL_NONE},
                               {D3DRS_ZWRITEENABLE, FALSE},
                               {D3DRS_ALPHABLENDENABLE, TRUE},
                               {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                               {D3DRS_DESTBLEND, D3DBLEND_ONE}});
        ModulateTextureByDiffuse(device);
        FilterLinearly(device);
        device->SetTexture(0, m_lightning->texture.GetTexture());
        for (const auto& quad : m_lightning->quads)
            DrawVertices(device, D3DPT_TRIANGLESTRIP, std::span(quad));
    }
    for (size_t index = 0; index < file.trailGroups.size(); ++index)
    {
        // An ended group passes this check but has no trails left to draw.
        if (!file.trailGroups[index].started)
            continue;
        for (const auto& trail : m_groups[index].trails)
            trail->Render(BlendOf(file.trailGroups[index].blendMode));
    }
    if (file.swarm && file.swarm->started && !file.swarm->ended)
    {
        for (const SwarmGroup& group : m_swarm)
        {
            // A ribbon can be missing while the file's flag already says started.
            if (group.trail)
                group.trail->Render(BlendOf(file.swarm->blendMode));
        }
    }
    // Blend modes are taken from the file by index, so `partTrails` must not change in length
    // after `StartPartTrails`.
    if (m_partTrailsStarted)
    {
        for (size_t index = 0; index < m_partTrails.size(); ++index)
            m_partTrails[index]->RenderWithTail(BlendOf(file.partTrails[index].blendMode));
    }
    if (m_beam)
        m_beam->Render(TrailBlend::Additive);
}
