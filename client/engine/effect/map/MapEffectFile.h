#pragma once

#include "client/engine/effect/gem/GemObject.h"
#include "client/engine/effect/map/StepClock.h"
#include "client/engine/world/format/ZoneRecords.h"

/// A flock of gulls, butterflies or flies within a box. All flocks of a kind share one mesh, which lives as long as
/// any of them. A flock of another kind does nothing.
class CMapEffectFile
{
public:
    explicit CMapEffectFile(const CMapEffectObjectDesc& description);

    void Update();
    void Render();

    /// Flocks are drawn by day only.
    static bool IsOutAt(float hourOfDay) { return hourOfDay >= 5 && hourOfDay <= 19; }

private:
    struct CBoid
    {
        CVector3 position;
        CVector3 velocity;
        float phase = 0; ///< Its own time in the mesh's animation.
        float pitch = 0;
        float yaw = 0;
        float bank = 0;
    };

    struct Neighbours
    {
        const CBoid* nearest = nullptr;
        float distance = 0;
        CVector3 center; ///< Of those close by, the member itself included.
    };

    CBoid MakeMember(float minimumHeight) const;
    void Step();
    void AdvancePhase(CBoid& member) const;
    Neighbours FindNeighbours(const CBoid& member) const;
    void Steer(CBoid& member, CVector3& steering) const;
    static void Orient(CBoid& member, const CVector3& previousVelocity);

    std::shared_ptr<CGemObject> m_mesh;
    CVector3 m_base;
    CVector3 m_halfExtent;
    float m_velocityFactor;
    float m_phaseStep;
    float m_drawnAbove = 0;
    bool m_flat;
    /// Otherwise each member only avoids its nearest neighbour. The two take turns.
    bool m_flocking;

    std::vector<CBoid> m_members;
    std::optional<CStepClock> m_clock; ///< Starts with the first update.
    uint32_t m_stepCount = 0;
};
