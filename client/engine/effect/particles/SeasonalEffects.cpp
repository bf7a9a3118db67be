/*
 * Each firework is launched ahead of the camera, moved on by whole 50 ms ticks, given its scripts
 * when its phase changes, and erased once finished, so Update has to run regularly while Render
 * only draws.
 */
#include "client/engine/effect/particles/SeasonalEffects.h"

#include "client/engine/graphics/scene/ViewCamera.h"
#include "common/base/Clock.h"

namespace
{
constexpr size_t kSparkCount = 900;
constexpr float kLaunchDistance = 1500;
constexpr float kLaunchHeight = 100;
constexpr uint32_t kTickMs = 50;
} // namespace

void CSeasonalEffects::Add(std::string_view pictureName, const CVector3& position)
{
    // The direction is normalised with its height, and only x and z are used: a look of (0.6, 0.8,
    // 0) launches 900 ahead, not 1500.
    const CVector3 ahead = CViewCamera::GetInstance().GetDirection().GetNormalized() * kLaunchDistance;
    const CVector3 center = position + CVector3{ahead.x, kLaunchHeight, ahead.z};
    m_fireworks.push_back({CParticleSystem(kSparkCount, pictureName, center)});
}

void CSeasonalEffects::Update()
{
    const uint32_t now = TickCount();
    for (auto& [system, lastTime] : m_fireworks)
    {
        // A waiting firework still has a lastTime of 0, so it gets exactly one tick instead of the
        // whole clock reading divided by 50.
        uint32_t ticks = system.GetPhase() == FireworkPhase::Waiting ? 1 : (now - lastTime) / kTickMs;
        if (ticks > 0)
            lastTime = now;
        for (; ticks > 0 && system.GetPhase() != FireworkPhase::Finished; --ticks)
            Tick(system);
    }
    RemoveFinished();
}

void CSeasonalEffects::Tick(CParticleSystem& system)
{
    const FireworkPhase before = system.GetPhase();
    system.Tick();
    if (before == FireworkPhase::Waiting)
        m_startScript("Christmaspiyu.esf");
    else if (before == FireworkPhase::Rising && system.GetPhase() != before)
        m_startScript("ChristParticle.esf");
}

void CSeasonalEffects::RemoveFinished()
{
    std::erase_if(m_fireworks, [](const Firework& item) { return item.system.GetPhase() == FireworkPhase::Finished; });
}

void CSeasonalEffects::Render()
{
    for (Firework& firework : m_fireworks)
        firework.system.Render();
}
