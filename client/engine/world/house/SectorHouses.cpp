/*
 * Holds the houses of one sector and serves their loading, drawing and collision queries. A query
 * carries its segment or box into each house's own space, lets the octree fill the shared list
 * m_found, and has AppendFound bring the triangles back into the world. Houses whose octree has
 * not loaded contribute nothing. RenderHouses also calls UpdateBox, which supplies the radius for
 * the sphere tests of the queries and the flag that RenderSpanningHouses reads, so it has to run
 * before those can go by the real meshes.
 */
#include "client/engine/world/house/SectorHouses.h"

#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/ViewRanges.h"
#include "client/engine/world/weather/Weather.h"
#include "client/engine/world/zone/MapStorage.h"
#include "common/base/Text.h"

#include <algorithm>
#include <bit>

namespace
{
/// How far beyond the fog's end houses are loaded and drawn.
constexpr float kFogMargin = 3000;
constexpr float kReflectionFogMargin = 200;
constexpr float kMaxReflectionRange = 48000;
// Serves as a range that excludes nothing and as the starting value when a box is gathered from
// corners.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// GetHouseTriangles spreads this over both sides of its point, while a pick runs the full length
// forward.
constexpr float kQueryLength = 10000;

/// Gates and siege engines, which the game shows as characters.
constexpr std::string_view kHiddenMeshes[] = {
    "wt_sg_a000.v3s",       "OuterCastle_FrontDoor.V3S", "wt_cb_a000.v3s",  "king_power_7000.v3s",
    "life_eui_GG_6000.v3s", "excavator_7000.v3s",        "wts_sg_a000.v3s", "OuterCastle_FrontDoor_Open.V3S",
};

bool IsHidden(const MapHouse& house)
{
    return std::ranges::any_of(kHiddenMeshes,
                               [&](std::string_view name) { return EqualsNoCase(house.outsideMesh, name); });
}

const CVector3& CameraPosition()
{
    return CViewCamera::GetInstance().GetPosition();
}

float DrawRange()
{
    return CTerrain::GetInstance().GetCulling().houses ? CWeather::GetInstance().GetFogEnd() + kFogMargin : kUnlimited;
}

float LoadRange()
{
    if (!CTerrain::GetInstance().GetCulling().houses)
        return kUnlimited;

    // Before the weather's first update there is no fog to go by.
    const float range = std::min(DrawRange(), GetViewRanges().HouseRange);
    // A fog end of 0 gives a range of 3000, which is below 3001, so the fallback is taken. With a
    // fog end of 20000 it is 23000, or HouseRange if that is less.
    return range < kFogMargin + 1 ? GetViewRanges().HouseFallbackRange : range;
}

/// The distance from the point to the nearest point of the segment.
float SegmentPointDistance(const CVector3& start, const CVector3& end, const CVector3& point)
{
    const CVector3 along = end - start;
    const float lengthSquared = Vec3Dot(along, along);
    // The share is clamped to the ends: for a segment from 0 to 10 on the x axis and the point
    // (14, 3, 0) it is 1, and the distance is 5. A segment without length is treated as its start,
    // which avoids a division by zero.
    const float share = lengthSquared > 0 ? std::clamp(Vec3Dot(point - start, along) / lengthSquared, 0.0f, 1.0f) : 0;
    return Vec3Distance(point, start + along * share);
}

/// A world segment in a house's own space.
struct LocalSegment
{
    LocalSegment(const CHouseObject& house, const CVector3& start, const CVector3& end)
        : origin(house.ToLocal(start)), direction(house.ToLocal(end) - origin), length(direction.Length())
    {
        direction.Normalize();
    }

    // Members are initialised in this order, and the constructor relies on it: the direction needs
    // the origin, and the length is taken before the direction is normalised.
    CVector3 origin;
    CVector3 direction;
    float length;
};
} // namespace

const CMapHouseRecord* CSectorHouses::FetchRecord() const
{
    return m_sector.GetStorage().GetHouseRecord(m_sector.GetPosition().x, m_sector.GetPosition().z);
}

void CSectorHouses::CreateHouses()
{
    // Comes first, so a sector without a record ends up with no houses instead of the old ones.
    Clear();
    if (const CMapHouseRecord* record = FetchRecord())
    {
        for (const MapHouse& house : record->houses)
            m_houses.emplace_back(house, IsHidden(house));
    }
}

void CSectorHouses::AddHouse()
{
    const CMapHouseRecord* record = FetchRecord();
    if (!record || record->houses.empty())
        return;

    // Takes the last house of the record, so the caller must have appended it there beforehand. It
    // is created hidden whatever its mesh is called.
    m_houses.emplace_back(record->houses.back(), true);
    UpdateHouseResources();
}

void CSectorHouses::RemoveHouseAt(const CVector3& position)
{
    const auto found =
        std::ranges::find_if(m_houses, [&](const CHouseObject& house) { return house.GetRecord().StandsAt(position); });
    // Only the first house standing there goes. Houses can be neither copied nor moved and the
    // imposter cache knows them by address, so the container must leave the others in place.
    if (found != m_houses.end())
        m_houses.erase(found);
}

void CSectorHouses::UpdateHouseResources()
{
    for (CHouseObject& house : m_houses)
        house.UpdateResources(CameraPosition(), LoadRange());
}

// Reaches the houses that have their flag decided already. It does not change
// CHouseObject::SiegeOwnerState, which an inner castle reads when it loads later.
void CSectorHouses::SetSiegeFlags(int ownerState)
{
    for (CHouseObject& house : m_houses)
        house.SetSiegeFlag(ownerState);
}

void CSectorHouses::RenderHouses(IDirect3DDevice8* device)
{
    for (CHouseObject& house : m_houses)
    {
        if (!house.GetMeshSet().GetOutsideMesh().GetLoaded())
            continue;

        // True once per house, so the sector's box is raised once for it. Only the top is
        // adjusted: a house at height 500 whose box ends at 3000 lifts it to at least 3500.
        if (house.UpdateBox())
        {
            MeshBox box = m_sector.GetBox();
            box.maximum.y = std::max(box.maximum.y, house.GetPosition().y + house.GetBox().maximum.y);
            m_sector.SetBox(box);
        }
        if (house.DistanceTo(CameraPosition()) <= DrawRange())
            house.Render(device);
    }
}

void CSectorHouses::RenderSpanningHouses(IDirect3DDevice8* device)
{
    for (const CHouseObject& house : m_houses)
    {
        // There is no range test here; what remains is the house's own check against the frustum.
        if (house.SpansSectors())
            house.Render(device);
    }
}

void CSectorHouses::RenderHousesReflection(IDirect3DDevice8* device)
{
    // A fog end of 50000 would give 50200 and is held to 48000.
    const float range = std::min(CWeather::GetInstance().GetFogEnd() + kReflectionFogMargin, kMaxReflectionRange);
    for (const CHouseObject& house : m_houses)
    {
        if (house.DistanceTo(CameraPosition()) <= range)
            house.Render(device);
    }
}

// True as soon as one house's octree is hit. Without exceptHolderOf no house is left out; with it,
// a house that holds the point is skipped, but only if it has no rooms.
bool CSectorHouses::IsSegmentBlocked(const CVector3& from, const CVector3& to, const CVector3* exceptHolderOf)
{
    return std::ranges::any_of(m_houses, [&](const CHouseObject& house) {
        // What stands in a room is behind the walls of the house as seen from outside, and what stands outside is
        // behind them as seen from the room; from within the same room no wall is in the way.
        if (exceptHolderOf && !house.HasRooms() && house.Holds(*exceptHolderOf))
            return false;
        const COctreeResource* octree = house.GetMeshSet().GetOctree();
        const LocalSegment segment(house, from, to);
        return octree && octree->HitSegment(segment.origin, segment.direction, segment.length);
    });
}

void CSectorHouses::GetHouseTriangles(const CVector3& position, const CVector3& direction,
                                      std::vector<CVector3>& points)
{
    // The segment reaches 5000 to either side of the position, whatever the length of the
    // direction. The direction is passed on as well, so triangles facing along it are dropped.
    const CVector3 reach = direction.GetNormalized() * (kQueryLength / 2);
    for (const CHouseObject& house : m_houses)
    {
        if (house.DistanceTo(position) < house.GetRadius())
            AppendTriangles(house, position - reach, position + reach, points, direction);
    }
}

void CSectorHouses::GetHouseTrianglesAlongSegment(const CVector3& start, const CVector3& end,
                                                  std::vector<CVector3>& points)
{
    // Every house whose bounding sphere the segment reaches: a camera's eye that only the first house around the
    // point it looks at kept out would pass into the next one.
    for (const CHouseObject& house : m_houses)
        if (SegmentPointDistance(start, end, house.GetPosition()) < house.GetRadius())
            AppendTriangles(house, start, end, points);
}

void CSectorHouses::GetHouseTrianglesForPick(const CVector3& start, const CVector3& end, std::vector<CVector3>& points)
{
    // The end only gives the direction: even if it is 100 away, the segment is 10000 long. No
    // sphere test is made, so houses are asked regardless of their radius.
    for (const CHouseObject& house : m_houses)
        AppendTriangles(house, start, start + (end - start).GetNormalized() * kQueryLength, points);
}

// Bit i of the mask stands for ends[i], so set bits must lie within the span, and 32 segments are
// the limit. One query per house serves the whole fan: it covers the surroundings of the ball
// about the start, so triangles farther out than the radius may be missed.
void CSectorHouses::GetHouseTrianglesAlongSegments(const CVector3& start, std::span<const CVector3> ends,
                                                   uint32_t asked, float radius, SegmentFanTriangles& found)
{
    for (const CHouseObject& house : m_houses)
    {
        uint32_t taking = 0;
        // Clearing the lowest set bit each time visits only the segments asked for: binary 1011
        // leads to segments 0, 1 and 3.
        for (uint32_t left = asked; left != 0; left &= left - 1)
        {
            const int segment = std::countr_zero(left);
            if (SegmentPointDistance(start, ends[segment], house.GetPosition()) < house.GetRadius())
                taking |= 1u << segment;
        }
        COctreeResource* octree = house.GetMeshSet().GetOctree();
        if (taking == 0 || !octree)
            continue;

        // The house's own box around the corners of the world's box around the ball.
        CVector3 low{kUnlimited, kUnlimited, kUnlimited};
        CVector3 high = -low;
        for (int corner = 0; corner < 8; ++corner)
        {
            // The three bits of the corner choose the signs: corner 5 is +x, -y, +z. Eight corners
            // are needed because a turned house sees the box tilted, and two opposite ones would
            // not enclose it.
            const CVector3 offset{corner & 1 ? radius : -radius, corner & 2 ? radius : -radius,
                                  corner & 4 ? radius : -radius};
            const CVector3 local = house.ToLocal(start + offset);
            low = Vec3Min(low, local);
            high = Vec3Max(high, local);
        }
        m_found.clear();
        octree->QueryBounds(low, high, m_found);
        // AppendFound returns the number of triangles, so there is one mask per triangle, beside
        // three points. The mask names the segments that reach the house's sphere, not those that
        // hit the triangle.
        found.segments.insert(found.segments.end(), AppendFound(house, found.points), taking);
    }
}

void CSectorHouses::GetHouseTrianglesAroundSegment(const CVector3& start, const CVector3& end, float radius,
                                                   std::vector<CVector3>& points)
{
    const CVector3 grown{radius, radius, radius};
    const CVector3 worldLow = Vec3Min(start, end) - grown;
    const CVector3 worldHigh = Vec3Max(start, end) + grown;
    for (const CHouseObject& house : m_houses)
    {
        COctreeResource* octree = house.GetMeshSet().GetOctree();
        // The house's sphere is widened by the radius too: with 1500 and 200, a house is skipped
        // from a distance of 1700 on.
        if (!octree || SegmentPointDistance(start, end, house.GetPosition()) >= house.GetRadius() + radius)
            continue;
        // The house's own box around the corners of the world's box.
        CVector3 low{kUnlimited, kUnlimited, kUnlimited};
        CVector3 high = -low;
        for (int corner = 0; corner < 8; ++corner)
        {
            const CVector3 local =
                house.ToLocal({corner & 1 ? worldHigh.x : worldLow.x, corner & 2 ? worldHigh.y : worldLow.y,
                               corner & 4 ? worldHigh.z : worldLow.z});
            low = Vec3Min(low, local);
            high = Vec3Max(high, local);
        }
        // Emptied for each house, because AppendFound applies the current house's matrix to
        // whatever the list holds.
        m_found.clear();
        octree->QueryBounds(low, high, m_found);
        AppendFound(house, points);
    }
}

void CSectorHouses::AppendTriangles(const CHouseObject& house, const CVector3& start, const CVector3& end,
                                    std::vector<CVector3>& points, const CVector3& facedDirection)
{
    COctreeResource* octree = house.GetMeshSet().GetOctree();
    if (!octree)
        return;

    // The length is measured in the house's space, where the octree works, so it also fits a
    // placement that scales.
    const LocalSegment segment(house, start, end);
    m_found.clear();
    octree->QuerySegment(segment.origin, segment.direction, segment.length, m_found);
    AppendFound(house, points, facedDirection);
}

size_t CSectorHouses::AppendFound(const CHouseObject& house, std::vector<CVector3>& points,
                                  const CVector3& facedDirection)
{
    size_t appended = 0;
    for (const OctreeTriangle* triangle : m_found)
    {
        // A copy is moved into the world, since the octree may be shared with other houses of the
        // same file.
        std::array<CVector3, 3> corners = triangle->corners;
        for (CVector3& corner : corners)
            corner = Vec3TransformPoint(corner, house.GetWorldMatrix());
        // Tested after the transform, as the direction is one of the world. Looking down, (0, -1,
        // 0), a floor with its normal up gives a negative product and is kept, and a ceiling's
        // underside is dropped. A zero direction gives 0 and keeps both.
        if (Vec3Dot(TriangleNormal(corners), facedDirection) <= 0)
        {
            points.insert(points.end(), corners.begin(), corners.end());
            ++appended;
        }
    }
    return appended;
}
