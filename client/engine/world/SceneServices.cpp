// What the game code asks of the world, and picking.

#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/objects/InstanceList.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/zone/MapStorage.h"
#include "common/base/math/Projection.h"

namespace
{
constexpr float kPickSectorReach = 100000;
constexpr float kPickStart = 100;
constexpr float kPickEnd = 100000;

CMatrix DeviceTransform(D3DTRANSFORMSTATETYPE type)
{
    return GetTransform(BaseGraphicsLayer::GetDevice(), type);
}

struct Hit
{
    float distance;
    CVector3 point;
};
} // namespace

int CSceneLayer::AddInstanceObject(std::string_view meshName, const CVector3& position, float yaw)
{
    return CInstanceList::GetInstance().Add(meshName, position, yaw);
}

void CSceneLayer::DeleteInstanceObject(int id)
{
    CInstanceList::GetInstance().Remove(id);
}

int CSceneLayer::FindInstanceObject(int x, int y)
{
    return CInstanceList::GetInstance().FindAtScreen(x, y);
}

void CSceneLayer::TurnInstanceObject(int id, float yaw)
{
    CInstanceList::GetInstance().Turn(id, yaw);
}

int CSceneLayer::AddEffectObject(std::unique_ptr<CEffectObject> object)
{
    return GetEffectMgr().AddEffectObject(std::move(object));
}

CEffectScript* CSceneLayer::AddWorldEffect(std::unique_ptr<CEffectScript> script)
{
    return GetEffectMgr().AddWorldEffect(std::move(script));
}

CEffectScript* CSceneLayer::AddScriptEffect(std::unique_ptr<CEffectScript> script)
{
    return GetEffectMgr().AddScriptEffect(std::move(script));
}

void CSceneLayer::AddHouse(const CVector3& position, std::string_view outsideMesh, std::string_view mediumMesh,
                           std::string_view insideMesh, std::string_view spareName)
{
    CMapStorage::GetInstance().AddHouse(position, outsideMesh, mediumMesh, insideMesh, spareName);
}

void CSceneLayer::RemoveHouse(const CVector3& position, std::string_view outsideMesh)
{
    CMapStorage::GetInstance().RemoveHouse(position, outsideMesh);
}

bool CSceneLayer::IsSegmentBlocked(const CVector3& from, const CVector3& to)
{
    return CTerrain::GetInstance().IsSegmentBlocked(from, to);
}

void CSceneLayer::ResetTerrainCells()
{
    CTerrain::GetInstance().ResetCells();
}

void CSceneLayer::MakePickRay(int x, int y, int screenWidth, int screenHeight)
{
    const CMatrix projection = DeviceTransform(D3DTS_PROJECTION);
    const CMatrix inverseView = MatrixInverse(DeviceTransform(D3DTS_VIEW)).value_or(MatrixIdentity());

    const float viewX = (2.0f * static_cast<float>(x) / static_cast<float>(screenWidth) - 1) / projection.m[0][0];
    const float viewY = -(2.0f * static_cast<float>(y) / static_cast<float>(screenHeight) - 1) / projection.m[1][1];
    PickOrigin = inverseView.GetTranslation();
    PickDirection = inverseView.Row(0) * viewX + inverseView.Row(1) * viewY + inverseView.Row(2);
}

CTerrainSector* CSceneLayer::PickSector()
{
    const CVector3 end = PickOrigin + PickDirection * kPickSectorReach;
    constexpr auto kStep = static_cast<float>(kSectorSize);

    // The window is column by column, x outer and z inner, as the sectors are searched.
    CTerrain& terrain = CTerrain::GetInstance();
    std::vector<CTerrainSector*> sectors;
    for (CTerrainSector& sector : terrain.GetSectors())
    {
        if (sector.IsLoaded())
            sectors.push_back(&sector);
    }
    std::ranges::sort(sectors, [](const CTerrainSector* a, const CTerrainSector* b) {
        return std::pair(a->GetCell().x, a->GetCell().z) < std::pair(b->GetCell().x, b->GetCell().z);
    });

    for (CTerrainSector* sector : sectors)
    {
        const CVector3 origin = sector->GetCell().Origin();
        const CVector3 corners[] = {
            {origin.x, 0, origin.z},
            {origin.x + kStep, 0, origin.z},
            {origin.x, 0, origin.z + kStep},
            {origin.x + kStep, 0, origin.z + kStep},
        };
        float distance = 0;
        const CVector3 first[] = {corners[0], corners[1], corners[2]};
        const CVector3 second[] = {corners[1], corners[2], corners[3]};
        if (IntersectRayTriangle(PickOrigin, end, first, distance) ||
            IntersectRayTriangle(PickOrigin, end, second, distance))
        {
            return sector;
        }
    }
    return nullptr;
}

CVector3 CSceneLayer::PickPosition(int x, int y)
{
    MakePickRay(x, y, BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    const CVector3 direction = PickDirection.GetNormalized();
    const CVector3 start = PickOrigin + direction * kPickStart;
    const CVector3 end = PickOrigin + direction * kPickEnd;
    CVector3 result = kNoPosition;

    CTerrain& terrain = CTerrain::GetInstance();
    std::vector<CTerrainSector*> inView;
    for (CTerrainSector& sector : terrain.GetSectors())
    {
        if (sector.IsInView())
            inView.push_back(&sector);
    }
    std::ranges::sort(inView, [](const CTerrainSector* a, const CTerrainSector* b) {
        return std::pair(a->GetCell().x, a->GetCell().z) < std::pair(b->GetCell().x, b->GetCell().z);
    });

    float best = kPickEnd;
    for (const CTerrainSector* sector : inView)
    {
        const CGroundMesh& mesh = sector->GetMesh();
        const CVector3 origin = sector->GetPosition();
        for (size_t triangle = 0; triangle < mesh.GetTriangleCount(); ++triangle)
        {
            const std::array<CVector3, 3> local = mesh.GetTriangle(triangle);
            const CVector3 corners[] = {local[0] + origin, local[1] + origin, local[2] + origin};
            float distance = 0;
            if (IntersectRayTriangle(start, end, corners, distance) && distance <= best)
            {
                best = distance;
                result = start + direction * distance;
            }
        }
    }

    std::vector<CVector3> points;
    for (CTerrainSector* sector : inView)
        sector->GetHouses().GetHouseTrianglesForPick(start, end, points);

    // Among house floors the one nearest the own character's height wins, even behind the ground; without
    // characters the camera stands in for it.
    const float ownHeight = GetPlayerPosition().y;
    float bestGap = 1e9f;
    for (size_t first = 0; first + 3 <= points.size(); first += 3)
    {
        const CVector3 corners[] = {points[first], points[first + 1], points[first + 2]};
        const CVector3 rawNormal = Vec3Cross(corners[0] - corners[1], corners[2] - corners[1]);
        const CVector3 normal = Vec3Length(rawNormal) > 1e-8f ? rawNormal.GetNormalized() : CVector3{};
        const bool isFloor = std::abs(normal.y) >= std::abs(normal.x) && std::abs(normal.y) >= std::abs(normal.z);
        float distance = 0;
        if (!isFloor || !IntersectRayTriangle(start, end, corners, distance))
            continue;
        const float gap = std::abs(ownHeight - (start.y + distance * direction.y));
        if (gap < bestGap)
        {
            bestGap = gap;
            result = start + direction * distance;
        }
    }
    return result;
}

CMatrix CSceneLayer::GetCubeFaceView(int face, CVector3& direction)
{
    struct Face
    {
        CVector3 direction;
        CVector3 up;
    };
    static constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
        {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
    };
    const Face& chosen = kFaces[std::clamp(face, 0, 5)];
    direction = chosen.direction;
    return MatrixLookAt({}, chosen.direction, chosen.up);
}
