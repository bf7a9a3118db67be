#pragma once

#include "client/engine/effect/trail/Trail.h"
#include "client/engine/graphics/device/Vertices.h"
#include "client/engine/graphics/texture/Texture.h"
#include "common/base/ClassPool.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class CEffectScript;

/// What an effect script draws besides its element effects: trail groups stretched to the target, trails behind the
/// projectile, a beam that carries it, a swarm of crackling ribbons, and a lightning bolt that fades. Each is made
/// when its moment comes, from the script's records.
class CEffectScriptRibbons
{
public:
    GAME_CLASS_POOL(CEffectScriptRibbons)

    /// Draws the swarm's random widths and scrolls, as each copy of a script does.
    explicit CEffectScriptRibbons(CEffectScript& script);
    CEffectScriptRibbons(const CEffectScriptRibbons&) = delete;
    ~CEffectScriptRibbons();

    /// The bolt of an "EXT5_" part or of a lightning style.
    void EnsureLightning();
    bool HasLightning() const { return m_lightning.has_value(); }
    bool IsLightningStarted() const { return m_lightning && m_lightning->started; }
    /// Also when it never started, which leaves nothing to wait for.
    bool IsLightningFaded() const;

    // For each part of each step.
    void StepTrailGroups(int32_t part, float frame, const CVector3& anchor);
    void StepSwarm(int32_t part, float frame, const CVector3& anchor);

    // The projectile's flight.
    void StartPartTrails(const CVector3& point);
    void AddPartTrailPoints(const CVector3& current, const CVector3& next);
    void EndPartTrails();
    void MakeBeam(const CVector3& launch, const CVector3& target);
    bool HasBeam() const { return m_beam != nullptr; }
    /// One advance of the beam, which moves `head`; true once it has reached the target.
    bool AdvanceBeam(CVector3& head);
    void FollowLightning(const CVector3& newPoint, const CVector3& target);

    // At the end of each step.
    void TickBeam(CVector3& head);
    void FadeLightning();

    void Render(bool visible);

private:
    struct GroupState
    {
        std::vector<std::unique_ptr<CTrail>> trails;
        uint32_t lastUpdate = 0;
    };

    struct SwarmGroup
    {
        std::string textureName;
        float width = 0;
        float jitter = 0;
        float scrollStep = 0;
        std::unique_ptr<CTrail> trail;
    };

    struct Lightning
    {
        CVector3 start;
        CVector3 end;
        std::array<std::array<ColoredTexturedVertex, 4>, 2> quads{};
        CTexture texture;
        std::array<float, 4> alphas{0.7f, 0.7f, 0.7f, 0.7f};
        CVector3 jitter;
        bool started = false;
        std::optional<uint32_t> tickTime;
    };

    CVector3 FirstPoint(const CVector3& spawnOffset, const CVector3& anchor, bool turnHeight) const;
    CVector3 GroupEndPoint() const;
    CVector3 RandomlyTurnedDirection() const;
    CVector3 SwarmEndPoint(const CVector3& first, const SwarmGroup& group) const;
    void WriteLightningVertices();

    CEffectScript& m_script;
    std::vector<GroupState> m_groups; ///< One for each trail group record.
    std::vector<SwarmGroup> m_swarm;
    std::vector<std::unique_ptr<CTrail>> m_partTrails;
    bool m_partTrailsStarted = false;
    std::unique_ptr<CTrail> m_beam;
    std::optional<uint32_t> m_beamTick;
    std::optional<Lightning> m_lightning;
    /// Kept for the overlay record; nothing draws it.
    CTexture m_overlayTexture;
};

/// Random offsets of up to `range` on each axis, in thousandths, and a tenth of a thousandth more.
CVector3 ScriptJitter(float range);
