#pragma once

#include "client/engine/effect/particles/ParticleSystem.h"

#include <functional>

/// The fireworks in the sky. Main thread only.
class CSeasonalEffects
{
public:
    /// Plays the effect script of that name at the camera, without an owner; `StartsScriptEffects` makes one.
    using ScriptStarter = std::function<void(std::string_view name)>;

    explicit CSeasonalEffects(ScriptStarter startScript) : m_startScript(std::move(startScript)) {}

    /// Launches a firework of that picture from a creature's position, some way ahead as the camera looks.
    void Add(std::string_view pictureName, const CVector3& position);

    void Update();
    void Render();

    size_t GetCount() const { return m_fireworks.size(); }

private:
    struct Firework
    {
        CParticleSystem system;
        uint32_t lastTime = 0;
    };

    void Tick(CParticleSystem& system);
    void RemoveFinished();

    ScriptStarter m_startScript;
    std::vector<Firework> m_fireworks;
};
