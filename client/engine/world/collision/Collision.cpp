// The move itself. CollisionGather.cpp finds the contacts.

#include "client/engine/world/collision/Collision.h"

#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"

namespace
{
constexpr int kMaxSlides = 5;
/// How far in front of a wall a deflected body ends.
constexpr float kWallGap = kBodyRadius + 2;
/// A wall that pushes down at least this steeply is a ceiling, and stops the body.
constexpr float kCeilingSlope = -0.5f;
/// Above the ground, for a body that was outside the bounds.
constexpr float kReentryHeight = 30;

constexpr float kJitterSum = 1;
constexpr float kJitterDistance = 10;

constexpr float kSteepAngle = 0.7853975f;
constexpr float kSlopePush = 70;
constexpr float kSlopeFallSpeed = -30;
constexpr float kHighestGround = 120000;

/// Of the reference point below the surface: where water begins, and where a swimmer floats.
constexpr float kWadingDepth = 40;
constexpr float kSwimmingDepth = 80;

bool IsJitter(const CVector3& step, ContactState state)
{
    // A body that moves a unit or less across the ground only trembles: the sizes of its x and z differences are
    // summed, not the differences themselves. Their signed sum is nigh on zero for a step of any length along the
    // diagonal on which x grows as z shrinks, so every step of a slow walk that way, up to the whole length bound,
    // would hold the body where it stands, as S on a house's floor did. The length bound is left to limit the rise
    // or fall of a tremble.
    return state != ContactState::Ground && state != ContactState::Water &&
           std::abs(step.x) + std::abs(step.z) <= kJitterSum && step.Length() <= kJitterDistance;
}
} // namespace

void CCollision::SetBounds(const CVector3& lower, const CVector3& upper)
{
    const bool isUnbounded = lower == CVector3{} && upper == CVector3{};
    m_lowerBound = isUnbounded ? -kFarCorner : lower;
    m_upperBound = isUnbounded ? kFarCorner : upper;
}

void CCollision::SetFloorCeiling(float floor, float ceiling)
{
    m_floor = floor;
    m_ceiling = ceiling;
}

CVector3 CCollision::MoveBody(const CVector3& start, const CVector3& displacement, const CVector3& fallback,
                              ContactState& state, bool checkOthers)
{
    if (IsDisabled())
        return start;

    m_checkOthers = checkOthers;
    m_openGround = true;

    const CVector3 bounded = Vec3Min(Vec3Max(start, m_lowerBound), m_upperBound);
    if (bounded.x != start.x || bounded.z != start.z)
        return {bounded.x, CTerrain::GetInstance().GetHeight(bounded) + kReentryHeight, bounded.z};

    CVector3 end = Slide(start, displacement, fallback, state);
    if (CheckWater(end))
        state = ContactState::Water;
    if (!CSceneLayer::InsideInnerHouse)
        SlideOnSteepGround(state);

    state = ContactState::Free;
    end = Slide(m_position, m_velocity, fallback, state);
    if (CheckWater(end))
        state = ContactState::Water;
    ClampHeight(end, state);
    return IsJitter(end - fallback, state) ? fallback : end;
}

std::optional<CVector3> CCollision::FindWall(const CVector3& reference, const CVector3& step)
{
    if (IsDisabled())
        return std::nullopt;

    const bool wasOpenGround = m_openGround;
    const bool checkedOthers = m_checkOthers;
    const CVector3 position = m_position;
    m_lookingAhead = m_checkOthers = true;
    m_position = reference + step;
    GatherContacts();
    const CollisionPolygon* wall = m_contacts.NearestWall();
    const std::optional<CVector3> normal = wall ? std::optional(wall->normal) : std::nullopt;

    m_lookingAhead = false;
    m_checkOthers = checkedOthers;
    m_openGround = wasOpenGround;
    m_position = position;
    return normal;
}

CVector3 CCollision::Slide(CVector3 start, CVector3 displacement, const CVector3& fallback, ContactState& state)
{
    for (int slide = 0; slide < kMaxSlides; ++slide)
    {
        m_velocity = displacement;
        m_position = start + displacement;
        GatherContacts();
        if (m_contacts.IsEmpty())
        {
            state = ContactState::Free;
            return m_position;
        }

        if (const CollisionPolygon* wall = m_contacts.NearestWall())
        {
            state = ContactState::Wall;
            const CVector3 push = (kWallGap - PlaneDistance(wall->normal, wall->point, m_position)) * wall->normal;
            if (push.GetNormalized().y <= kCeilingSlope)
                return fallback;
            displacement = m_position + push - start;
            continue;
        }

        const CollisionPolygon* floor = m_contacts.NearestFloor();
        if (!floor)
            return start;
        state = floor->kind;
        m_position = floor->point + kAxisY * kBodyHeight;
        return m_position;
    }
    return fallback;
}

void CCollision::SlideOnSteepGround(ContactState state)
{
    const CTerrain& terrain = CTerrain::GetInstance();
    const float standingHeight = terrain.GetHeight(m_position) + kBodyHeight;
    if (standingHeight < m_position.y)
        return;

    m_position.y = standingHeight;
    m_steepSlope = false;
    if (state == ContactState::Water)
        return;

    m_groundPoints.clear();
    terrain.GetGroundTriangle(m_position, m_groundPoints);
    const CVector3 bottom{m_position.x, 0, m_position.z};
    for (size_t first = 0; first + 3 <= m_groundPoints.size(); first += 3)
    {
        const TriangleCorners triangle(&m_groundPoints[first], 3);
        const CVector3 normal = TriangleNormal(triangle);
        float distance = 0;
        if (normal.y >= std::cos(kSteepAngle) ||
            !IntersectRayTriangle(bottom, bottom + kAxisY * kHighestGround, triangle, distance))
            continue;

        const CVector3 downhill = (normal - kAxisY).GetNormalized();
        m_velocity += downhill * (kSlopePush * std::abs(downhill.y));
        m_velocity.y = kSlopeFallSpeed;
        m_openGround = false;
        m_steepSlope = true;
    }
}

bool CCollision::CheckWater(CVector3& point)
{
    const CTerrainSector* sector = CTerrain::GetInstance().FindSectorAt(m_position);
    const CMapWaterRecord* water = sector ? sector->GetWater() : nullptr;
    if (!water || point.y >= water->height - kWadingDepth)
        return false;

    point.y = std::min(point.y, water->height - kSwimmingDepth);
    m_openGround = false;
    return true;
}

void CCollision::ClampHeight(CVector3& point, ContactState& state) const
{
    if (m_floor != kUnsetHeight && point.y <= m_floor)
    {
        point.y = m_floor;
        state = ContactState::Floor;
    }
    if (m_ceiling != kUnsetHeight)
        point.y = std::min(point.y, m_ceiling);
}
