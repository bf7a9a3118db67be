#pragma once

#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/format/CollisionOctree.h"
#include "common/base/SingleInstance.h"

#include <optional>

class CHouseObject;
class CTerrainSector;

/// Moves one body at a time through the loaded terrain: along the walls that it meets, and onto the floor under it.
/// Positions are reference points, `kBodyHeight` above the feet. Main thread only.
class CCollision : public CSingleInstance<CCollision>
{
public:
    /// For a floor or ceiling that limits nothing.
    static constexpr float kUnsetHeight = -123;

    /// Where the body ends. The move has two passes, and each applies `displacement`. `fallback`, the position that the
    /// caller holds now, comes back when the body is stuck or would only jitter. `checkOthers` adds props, trees,
    /// characters and the houses of neighbouring sectors. `state` is left alone while disabled and outside the bounds.
    CVector3 MoveBody(const CVector3& start, const CVector3& displacement, const CVector3& fallback,
                      ContactState& state, bool checkOthers);

    /// The normal of the wall, prop, trunk or character that a body at `reference` meets first once it has taken
    /// `step`; none in the open or while disabled. Moves nothing, and leaves alone what the last move reported.
    std::optional<CVector3> FindWall(const CVector3& reference, const CVector3& step);

    /// Only x and z count. Two zero corners leave the zone unbounded.
    void SetBounds(const CVector3& lower, const CVector3& upper);
    void SetFloorCeiling(float floor, float ceiling);
    /// While on, the houses of all sectors are tested.
    void SetWholeGridMode(bool on) { m_wholeGrid = on; }

    /// Nothing moves until each `Disable` has had its `Enable`.
    void Disable() { ++m_disableCount; }
    void Enable() { m_disableCount -= IsDisabled(); }
    bool IsDisabled() const { return m_disableCount > 0; }

    /// Whether the last move was clear of water, houses, steep ground, trees and placed characters.
    bool IsOpenGround() const { return m_openGround; }
    /// Whether the last body that touched the ground was pushed down a slope.
    bool IsOnSteepSlope() const { return m_steepSlope; }

private:
    static constexpr CVector3 kFarCorner{10000000, 0, 10000000};

    CVector3 Slide(CVector3 start, CVector3 displacement, const CVector3& fallback, ContactState& state);
    void SlideOnSteepGround(ContactState state);
    bool CheckWater(CVector3& point);
    void ClampHeight(CVector3& point, ContactState& state) const;

    void GatherContacts();
    void GatherHouses();
    void GatherHouse(CHouseObject& house);
    void GatherObjectBoxes(CTerrainSector& sector);
    void GatherTreeTrunks(const CTerrainSector& sector);
    void GatherCharacters();
    void GatherCharacter(const CVector3& feet, bool isFallPlaced);

    CVector3 m_lowerBound = -kFarCorner;
    CVector3 m_upperBound = kFarCorner;
    float m_floor = kUnsetHeight;
    float m_ceiling = kUnsetHeight;
    int m_disableCount = 0;
    bool m_wholeGrid = false;
    bool m_loaderStopPending = true;
    /// Set while `FindWall` looks ahead: the gathering then leaves the open ground and the inner castle alone.
    bool m_lookingAhead = false;

    bool m_checkOthers = false;
    bool m_openGround = true;
    bool m_steepSlope = false;
    CVector3 m_position;
    CVector3 m_velocity;

    // Working space, kept so that a move allocates nothing.
    CBodyContacts m_contacts;
    CCollisionOctree::Triangles m_houseTriangles;
    std::vector<CVector3> m_groundPoints;
};
