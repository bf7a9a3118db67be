#pragma once

#include "client/engine/graphics/format/MeshBox.h"
#include "client/engine/world/format/Geometry.h"
#include "common/base/math/Matrix.h"

#include <vector>

/// A body is one reference point, this far above its feet.
constexpr float kBodyHeight = 85;
constexpr float kBodyRadius = 40;

/// What a body touches. The values are those of a character's state word.
enum class ContactState : int32_t
{
    Floor = 0, ///< Of a house, the top of a prop, or the zone's lowest height.
    Wall = 1,
    Ground = 2,
    Free = 4,
    Water = 5,
};

/// A surface that a body touches, in world space.
struct CollisionPolygon
{
    ContactState kind = ContactState::Free; ///< Floor, wall or ground.
    float key = 0;                          ///< The smallest counts.
    CVector3 point;                         ///< Where the feet would stand; for a wall any point of its plane.
    CVector3 normal = kAxisY;
};

/// Probes surfaces from one position of a body, and keeps those that it touches.
class CBodyContacts
{
public:
    void Reset(const CVector3& position);

    void AddGround(float height);
    /// The triangle and the body's position `local` are in the space that `placement` takes to the world.
    void AddHouseTriangle(TriangleCorners triangle, const CVector3& local, const CMatrix& placement);
    void AddBoxSides(const MeshBox& box, const CMatrix& placement);
    void AddBoxTop(const MeshBox& box, const CMatrix& placement);
    /// Another body, which gives way to every other wall. Returns how far its feet are from this one's.
    float AddCharacter(const CVector3& feet);

    bool IsEmpty() const { return m_polygons.empty(); }
    /// The earliest of equals, or null.
    const CollisionPolygon* NearestWall() const { return Nearest(true); }
    const CollisionPolygon* NearestFloor() const { return Nearest(false); }

private:
    const CollisionPolygon* Nearest(bool wall) const;

    CVector3 m_position;
    std::vector<CollisionPolygon> m_polygons;
};
