/*
 * Answers where the camera may stand and what hides the character, by testing points and segments
 * against turned boxes. Each test carries its points into the box's own frame with the inverse of
 * its placement, so that an upright box test is enough there. ShareBeforeProps and
 * HeightAboveProps run over the solid boxes of the terrain window through ForEachSolidBox, while
 * IsInTheWay judges one box without a margin. A box whose placement has no inverse counts for
 * nothing.
 */
#include "client/engine/world/objects/PropObstacles.h"

#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/objects/SectorEffects.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"

#include <algorithm>
#include <string_view>

namespace
{
struct GrownBox
{
    CMatrix toLocal;
    CVector3 lower;
    CVector3 upper;
    float top = 0; ///< The world height of the grown box's highest corner.
};

std::optional<GrownBox> Grow(const PlacedBox& placed, float margin)
{
    const std::optional<CMatrix> toLocal = MatrixInverse(placed.placement);
    if (!toLocal)
        return std::nullopt;
    const CVector3 grown{margin, margin, margin};
    GrownBox box{*toLocal, placed.box.minimum - grown, placed.box.maximum + grown};
    // Corner 0 is the start and the loop takes the other seven, each bit of the number choosing
    // lower or upper on one axis: 5 is upper x, lower y, upper z. All eight are needed, since a
    // tilted box may have any of them highest.
    box.top = Vec3TransformPoint(box.lower, placed.placement).y;
    for (int corner = 1; corner < 8; ++corner)
    {
        const CVector3 local{corner & 1 ? box.upper.x : box.lower.x, corner & 2 ? box.upper.y : box.lower.y,
                             corner & 4 ? box.upper.z : box.lower.z};
        box.top = std::max(box.top, Vec3TransformPoint(local, placed.placement).y);
    }
    return box;
}

template <typename Visit>
void ForEachSolidBox(float margin, Visit&& visit)
{
    const auto grownVisit = [&](const PlacedBox& placed) {
        if (const std::optional<GrownBox> box = Grow(placed, margin))
            visit(*box);
    };
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
    {
        if (!sector)
            continue;
        for (const CSectorObject& object : sector->GetObjects().GetList())
        {
            if (object.IsBoxComputed() && !IsPassable(object))
                grownVisit(PlacedBoxOf(object));
        }
        // One reference fits the function's own room, so visiting takes no heap block.
        sector->GetEffects().ForEachDrawnBox([&grownVisit](const PlacedBox& drawn) { grownVisit(drawn); });
    }
}
} // namespace

bool IsPassable(const CSectorObject& object)
{
    const std::string_view name = object.GetMeshName();
    // Only all capitals or all small letters match; a name with "Zxc" stays solid.
    return name.find("ZXC") != std::string_view::npos || name.find("zxc") != std::string_view::npos;
}

PlacedBox PlacedBoxOf(const CSectorObject& object)
{
    return {object.GetDrawMatrix(), object.GetBox()};
}

bool IsInTheWay(const PlacedBox& placed, const CViewCamera& camera)
{
    const std::optional<CVector3>& lookAt = camera.GetLookAtPoint();
    if (!lookAt)
        return false;
    const std::optional<CMatrix> toLocal = MatrixInverse(placed.placement);
    if (!toLocal)
        return false;
    const CVector3 eye = Vec3TransformPoint(camera.GetPosition(), *toLocal);
    const MeshBox& box = placed.box;
    return std::ranges::any_of(kBodyBelowLookAt, [&](float below) {
        const CVector3 body = Vec3TransformPoint(*lookAt - CVector3{0, below, 0}, *toLocal);
        return SegmentMeetsBox(eye, body, box.minimum, box.maximum);
    });
}

float ShareBeforeProps(const CVector3& from, const CVector3& to, float margin)
{
    float share = 1;
    ForEachSolidBox(margin, [&](const GrownBox& box) {
        const CVector3 start = Vec3TransformPoint(from, box.toLocal);
        if (PointInBox(start, box.lower, box.upper))
            return;
        // Shares along a segment survive the change of frame, so entries into different boxes
        // compare directly: 0.7 and 0.4 give 0.4.
        if (const auto entry = SegmentBoxEntry(start, Vec3TransformPoint(to, box.toLocal), box.lower, box.upper))
            share = std::min(share, *entry);
    });
    return share;
}

std::optional<float> HeightAboveProps(const CVector3& point, float margin, float reach)
{
    std::optional<float> height;
    ForEachSolidBox(margin, [&](const GrownBox& box) {
        // With the point at height 10 and a reach of 5, boxes that hold it with tops at 12 and 14
        // give 14, and one with its top at 16 is ignored.
        if (box.top - point.y <= reach && PointInBox(Vec3TransformPoint(point, box.toLocal), box.lower, box.upper))
            height = std::max(height.value_or(box.top), box.top);
    });
    return height;
}
