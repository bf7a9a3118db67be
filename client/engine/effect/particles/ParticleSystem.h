#pragma once

#include "client/engine/effect/particles/ParticleBase.h"
#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/texture/Texture.h"

enum class FireworkPhase
{
    Waiting,
    Rising,
    Bursting,
    Falling,
    Finished,
};

/// A firework: a rocket that rises and bursts into a picture of 32 x 32 sparks, which always faces the camera.
class CParticleSystem
{
public:
    /// The picture is looked for in the effect texture folder; without it no spark shows. `center` is the point from
    /// which the rocket starts.
    CParticleSystem(size_t sparkCount, std::string_view pictureName, const CVector3& center);

    void Tick();
    FireworkPhase GetPhase() const { return m_phase; }

    /// Leaves lighting and blending off, depth writes on and culling counter-clockwise.
    void Render();

private:
    void Rise();
    void Burst();
    void MoveSparks();
    void BuildQuads();

    CParticleBase m_sparks;
    CVector3 m_center;
    FireworkPhase m_phase = FireworkPhase::Waiting;
    float m_height = 0;
    int m_burstTicks = 0;

    CTexture m_sparkTexture;
    std::vector<ColoredTexturedVertex> m_vertices;
};
