/*
 * Turns the surfaces around one position of a body into contacts, and picks the nearest wall or
 * floor among them. `Reset` sets the position and empties the list, so it has to precede the
 * adding calls, which test one surface each and append what the body touches. Terrain is compared
 * by height, triangles and boxes are probed with short segments, and characters are judged by
 * distance. Each contact carries a key, and the smallest key of the wanted kind wins; terrain
 * competes with the floors.
 */
#include "client/engine/world/format/BodyContacts.h"

#include <array>
#include <optional>

namespace
{
/// The least upward share of a floor's normal.
constexpr float kFloorSlope = 0.5f;
// Probed walls have keys of at most 85, the longest probe, while characters get 1960 to 2040, so
// any other wall comes first.
constexpr float kCharacterKeyOffset = 2000;
constexpr float kLargestFloorKey = 1e9f;

// Gives the diagonal probes the same length as the straight ones: 28.28 along both axes is about
// 40.
constexpr float kDiagonal = 0.707f * kBodyRadius;

/// Where the downward probes start, and where the others end, relative to the body.
constexpr CVector3 kFloorProbes[] = {
    {}, {kBodyRadius, 0, 0}, {-kBodyRadius, 0, 0}, {0, 0, kBodyRadius}, {0, 0, -kBodyRadius},
};
constexpr CVector3 kWallProbes[] = {
    {0, kBodyHeight, 0},        {kDiagonal, 0, kDiagonal},   {-kDiagonal, 0, kDiagonal},
    {kDiagonal, 0, -kDiagonal}, {-kDiagonal, 0, -kDiagonal}, {kBodyRadius, 0, 0},
    {-kBodyRadius, 0, 0},       {0, 0, kBodyRadius},         {0, 0, -kBodyRadius},
};
// Leaves out the first probe, which points straight up and serves house triangles only.
constexpr auto kLevelProbes = std::span(kWallProbes).subspan(1);

/// Bits 0, 1 and 2 of a corner's number choose the upper x, z and y.
using BoxFace = std::array<int, 3>;
// Two triangles for each upright side. Face {4, 1, 0} takes (low x, high y, low z), (high x, low
// y, low z) and the lowest corner, so it lies on the low z side. The corner order makes the
// normals point out of the box.
constexpr BoxFace kBoxSides[] = {{4, 1, 0}, {1, 4, 5}, {5, 3, 1}, {3, 5, 7},
                                 {7, 2, 3}, {2, 7, 6}, {6, 0, 2}, {0, 6, 4}};
// These two wind in opposite directions, which does no harm: the probe hits from either side, and
// the contact keeps its default upward normal.
constexpr BoxFace kBoxTop[] = {{4, 5, 6}, {5, 6, 7}};

std::array<CVector3, 3> PlaceFace(const BoxFace& face, const MeshBox& box, const CMatrix& placement)
{
    const auto corner = [&](int number) {
        const auto side = [&](int bit) { return number & bit ? box.maximum : box.minimum; };
        return Vec3TransformPoint({side(1).x, side(4).y, side(2).z}, placement);
    };
    return {corner(face[0]), corner(face[1]), corner(face[2])};
}

std::optional<float> Probe(const CVector3& start, const CVector3& reach, TriangleCorners triangle)
{
    float distance = 0;
    return IntersectRayTriangle(start, start + reach, triangle, distance) ? std::optional(distance) : std::nullopt;
}

std::optional<float> ProbeDown(const CVector3& start, TriangleCorners triangle)
{
    return Probe(start, {0, -kBodyHeight, 0}, triangle);
}
} // namespace

void CBodyContacts::Reset(const CVector3& position)
{
    m_position = position;
    m_polygons.clear();
}

void CBodyContacts::AddGround(float height)
{
    // Feet exactly on the ground make no contact. With the body at 1000, ground at 915 is ignored,
    // while ground at 930 is touched with key 70.
    if (height + kBodyHeight > m_position.y)
        m_polygons.push_back(
            {ContactState::Ground, std::abs(height - m_position.y), {m_position.x, height, m_position.z}});
}

void CBodyContacts::AddHouseTriangle(TriangleCorners triangle, const CVector3& local, const CMatrix& placement)
{
    const CVector3 normal = TriangleNormal(triangle);
    const bool isFloor = normal.y > kFloorSlope;
    // The distance is signed, so a body behind the plane passes this test and the probes decide.
    if (PlaneDistance(normal, triangle[0], local) >= (isFloor ? kBodyHeight : kBodyRadius))
        return;

    for (const CVector3& probe : isFloor ? std::span<const CVector3>(kFloorProbes) : kWallProbes)
    {
        const std::optional<float> distance =
            isFloor ? ProbeDown(local + probe, triangle) : Probe(local, probe, triangle);
        if (!distance)
            continue;

        // A floor is met below the body's centre, whichever probe found it.
        const CVector3 point = isFloor ? local - kAxisY * *distance : triangle[0];
        m_polygons.push_back({isFloor ? ContactState::Floor : ContactState::Wall, *distance,
                              Vec3TransformPoint(point, placement),
                              Vec3TransformNormal(normal, placement).GetNormalized()});
        // One contact for each triangle: the first probe in the table that hits wins, even if a
        // later one would be nearer.
        return;
    }
}

void CBodyContacts::AddBoxSides(const MeshBox& box, const CMatrix& placement)
{
    for (const BoxFace& face : kBoxSides)
    {
        const auto triangle = PlaceFace(face, box, placement);
        const CVector3 normal = TriangleNormal(triangle);
        // No level probe is longer than the radius, so none could reach this plane.
        if (std::abs(PlaneDistance(normal, triangle[0], m_position)) > kBodyRadius)
            continue;

        for (const CVector3& probe : kLevelProbes)
        {
            if (const std::optional<float> distance = Probe(m_position, probe, triangle))
                m_polygons.push_back({ContactState::Wall, *distance, triangle[0], normal});
        }
    }
}

void CBodyContacts::AddBoxTop(const MeshBox& box, const CMatrix& placement)
{
    for (const BoxFace& face : kBoxTop)
    {
        // Probes from the centre alone, so a body whose centre is past the edge is not carried.
        if (const std::optional<float> distance = ProbeDown(m_position, PlaceFace(face, box, placement)))
            m_polygons.push_back({ContactState::Floor, *distance, m_position - kAxisY * *distance});
    }
}

float CBodyContacts::AddCharacter(const CVector3& feet)
{
    const CVector3 away = m_position - kAxisY * kBodyHeight - feet;
    const float distance = away.Length();
    if (distance < 2 * kBodyRadius)
    {
        const CVector3 normal = away.GetNormalized();
        // At a distance of 70 the key is 70 - 40 + 2000 = 2030, and the wall stands 40 from the
        // other's feet, facing this body.
        m_polygons.push_back(
            {ContactState::Wall, distance - kBodyRadius + kCharacterKeyOffset, feet + normal * kBodyRadius, normal});
    }
    return distance;
}

const CollisionPolygon* CBodyContacts::Nearest(bool wall) const
{
    const CollisionPolygon* nearest = nullptr;
    for (const CollisionPolygon& polygon : m_polygons)
    {
        // The pointer leads into the list, so it holds only until the next add or reset.
        if ((polygon.kind == ContactState::Wall) == wall && polygon.key < (nearest ? nearest->key : kLargestFloorKey))
            nearest = &polygon;
    }
    return nearest;
}
