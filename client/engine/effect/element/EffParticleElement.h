#pragma once

#include "client/engine/effect/element/Atlas.h"
#include "client/engine/effect/element/EffElement.h"
#include "client/engine/effect/format/ElementBodies.h"

#include <span>

/// Releases bursts of particles that face the camera. It has room for all its bursts together, so playing allocates
/// nothing. Particles move once for each update, however many frames that is.
class CEffParticleElement final : public CEffElement
{
public:
    CEffParticleElement(const EffectContext& owner, const ParticleBody& body);

    /// Goes by the owner's current frame, not by the one given.
    bool Update(float frame) override;
    void Render(IDirect3DDevice8* device) override;
    void Restart() override;

private:
    struct Particle
    {
        CVector3 position;
        CVector3 velocity;
        float lifeLeft = -1; ///< It is drawn once more at 0, and free below that.
        float life = 0;
        float spin = 0;
        int age = 0;
    };

    /// The tracks' values at the current frame.
    struct Emitter
    {
        CVector3 offset;
        CVector3 acceleration;
        float opacity = 0;
        CQuaternion rotation;
        CQuaternion emissionRotation;
        float speed = 0;
        float spread = 0;
        float shapeScale = 1;
    };

    bool InterpolateEmitter(float frame);
    void Burst(float amount);
    Particle MakeParticle(float azimuth) const;
    CVector3 StartPosition() const;
    bool Move(Particle& particle, const CameraAxes& camera);
    void WriteParticle(const std::array<CVector3, 4>& corners, uint32_t color, float percent);

    const ParticleBody& m_body;
    Emitter m_emitter;
    std::vector<Particle> m_particles;
    std::vector<LitVertex> m_vertices;
    std::vector<LitVertex> m_nextCellVertices;
    /// Shared by every element.
    std::span<const uint16_t> m_indices;
    size_t m_drawnCount = 0;
};
