#include "client/engine/world/objects/PropObstacles.h"

#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/terrain/Terrain.h"

#include <algorithm>
#include <string_view>

namespace
{
struct PlacedBox
{
    CMatrix toLocal;
    CVector3 lower;
    CVector3 upper;
    float top = 0; ///< The world height of the grown box's highest corner.
};

template <typename Visit>
void ForEachSolidProp(float margin, Visit&& visit)
{
    const CVector3 grown{margin, margin, margin};
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
    {
        if (!sector)
            continue;
        for (const CSectorObject& object : sector->GetObjects().GetList())
        {
            if (!object.IsBoxComputed() || IsPassable(object))
                continue;
            const std::optional<CMatrix> toLocal = MatrixInverse(object.GetDrawMatrix());
            if (!toLocal)
                continue;
            PlacedBox box{*toLocal, object.GetBox().minimum - grown, object.GetBox().maximum + grown};
            box.top = Vec3TransformPoint(box.lower, object.GetDrawMatrix()).y;
            for (int corner = 1; corner < 8; ++corner)
            {
                const CVector3 local{corner & 1 ? box.upper.x : box.lower.x, corner & 2 ? box.upper.y : box.lower.y,
                                     corner & 4 ? box.upper.z : box.lower.z};
                box.top = std::max(box.top, Vec3TransformPoint(local, object.GetDrawMatrix()).y);
            }
            visit(box);
        }
    }
}
} // namespace

bool IsPassable(const CSectorObject& object)
{
    const std::string_view name = object.GetMeshName();
    return name.find("ZXC") != std::string_view::npos || name.find("zxc") != std::string_view::npos;
}

float ShareBeforeProps(const CVector3& from, const CVector3& to, float margin)
{
    float share = 1;
    ForEachSolidProp(margin, [&](const PlacedBox& box) {
        const CVector3 start = Vec3TransformPoint(from, box.toLocal);
        if (PointInBox(start, box.lower, box.upper))
            return;
        if (const auto entry = SegmentBoxEntry(start, Vec3TransformPoint(to, box.toLocal), box.lower, box.upper))
            share = std::min(share, *entry);
    });
    return share;
}

std::optional<float> HeightAboveProps(const CVector3& point, float margin, float reach)
{
    std::optional<float> height;
    ForEachSolidProp(margin, [&](const PlacedBox& box) {
        if (box.top - point.y <= reach && PointInBox(Vec3TransformPoint(point, box.toLocal), box.lower, box.upper))
            height = std::max(height.value_or(box.top), box.top);
    });
    return height;
}
