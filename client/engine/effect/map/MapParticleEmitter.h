#pragma once

#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/format/ZoneRecords.h"

/// A bank of fog puffs that drift with the wind. Those that the viewer walks through are pushed aside, fade out, and
/// come back where they were. Near puffs are quads and far ones points.
class CMapParticleEmitter
{
public:
    explicit CMapParticleEmitter(const CMapEffectObjectDesc& description);

    void Update(const CVector3& viewer);
    /// Expects the identity as the world transform.
    void Render();

private:
    enum class Phase
    {
        Steady,
        FadingIn,
        FadingOut,
    };

    struct CMapParticle
    {
        CVector3 position;
        CVector3 spawnPosition;
        CVector3 velocity;
        float alpha = 0;
        Phase phase = Phase::Steady;
        bool alive = false;
        bool isNear = false;
    };

    /// True when the puff is within the push radius.
    bool Push(CMapParticle& puff, const CVector3& viewer) const;
    void Drift(CMapParticle& puff, float maxAlpha) const;
    void BuildGeometry(const CMatrix& view);

    CVector3 m_wind;
    float m_size; ///< Half a quad's side.
    float m_pushRadius;
    float m_baseMaxAlpha;
    float m_fadeInRate;
    bool m_wireframe;
    std::array<uint32_t, 4> m_cornerColors{}; ///< Clockwise from the top left.

    CTexture m_texture;
    std::vector<CMapParticle> m_puffs;
    std::vector<ColoredTexturedVertex> m_quads;
    std::vector<ColoredVertex> m_points;
};
