// What the game code asks of the world, and picking.

#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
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
// This multiplies the unnormalized PickDirection, so it is a reach in depth along the view axis.
// Towards the screen edges the segment comes out longer than this.
constexpr float kPickSectorReach = 100000;
// Unlike the sector reach, these two are true lengths, because PickPosition normalizes the
// direction before using them. Nothing closer to the camera than the start can be hit.
constexpr float kPickStart = 100;
constexpr float kPickEnd = 100000;

// Picking reads the matrices from the device, so it works with whatever view and projection were
// set last.
CMatrix DeviceTransform(D3DTRANSFORMSTATETYPE type)
{
    return GetTransform(BaseGraphicsLayer::GetDevice(), type);
}

} // namespace

CY3DGeneralChrModel* CSceneLayer::AddCharacter(const char* descriptionName, const char* faceOutfit,
                                               const char* hairOutfit, int slotIndex, CY3DGeneralChrModel** oldModel,
                                               bool siege, int siegeIndex, const CVector3& position)
{
    return CCharacterMgr::GetInstance().AddCharacter(descriptionName, faceOutfit, hairOutfit, slotIndex, oldModel,
                                                     siege, siegeIndex, position.x, position.y, position.z);
}

CY3DGeneralChrModel* CSceneLayer::ReplaceCharacterModel(CY3DGeneralChrModel* oldModel, const char* descriptionName,
                                                        const CVector3* position)
{
    // The manager takes the position as an optional float array, so a missing position has to go
    // through as a null pointer and not as zeros.
    if (!position)
        return CCharacterMgr::GetInstance().ReplaceModel(oldModel, descriptionName, nullptr);
    const float coordinates[] = {position->x, position->y, position->z};
    return CCharacterMgr::GetInstance().ReplaceModel(oldModel, descriptionName, coordinates);
}

void CSceneLayer::AddCharacterEntry(const CharacterEntry& entry, bool front)
{
    // Every pass over the characters reads the entry's model.
    if (!entry.model)
        return;
    CCharacterMgr::GetInstance().InsertEntry(entry, front);
}

void CSceneLayer::DeleteCharacter(CY3DGeneralChrModel* model)
{
    CCharacterMgr::GetInstance().RemoveCharacter(model);
}

CharacterEntry CSceneLayer::GetCharacterEntry(CY3DGeneralChrModel* model)
{
    // The caller gets its own entry by value. Changes to it have to be handed back through
    // SetCharacterEntry.
    CharacterEntry entry;
    CCharacterMgr::GetInstance().GetEntry(entry, model);
    return entry;
}

void CSceneLayer::SetCharacterEntry(const CharacterEntry& entry)
{
    CCharacterMgr::GetInstance().SetEntry(entry);
}

int CSceneLayer::GetCharacterContactState(CY3DGeneralChrModel* model)
{
    return CCharacterMgr::GetInstance().GetContactState(model);
}

int CSceneLayer::TakeCharacterEventCount(CY3DGeneralChrModel* model, uint32_t eventBit)
{
    return CCharacterMgr::GetInstance().GetEventCount(model, eventBit);
}

void CSceneLayer::AddCharacterCountdown(CY3DGeneralChrModel* model, int frames)
{
    CCharacterMgr::GetInstance().AddCountdown(model, frames);
}

void CSceneLayer::SetCharacterLight(CY3DGeneralChrModel* model, const CVector3& position, uint32_t rgb, float range,
                                    int frames)
{
    CCharacterMgr::GetInstance().SetLight(model, position.x, position.y, position.z, rgb, range, frames);
}

void CSceneLayer::SetCharacterMove(CY3DGeneralChrModel* model, const CVector3& velocity, float acceleration)
{
    CCharacterMgr::GetInstance().SetMove(model, velocity.x, velocity.y, velocity.z, acceleration);
}

void CSceneLayer::SetCharacterTarget(CY3DGeneralChrModel* model, int32_t kind, const CVector3& vector)
{
    CCharacterMgr::GetInstance().SetTarget(model, kind, vector);
}

void CSceneLayer::SetCharacterShake(CY3DGeneralChrModel* model, int frames, const CVector3& offset)
{
    CCharacterMgr::GetInstance().SetShake(model, frames, offset.x, offset.y, offset.z);
}

void CSceneLayer::SetCharacterMoving(CY3DGeneralChrModel* model, bool moving)
{
    CCharacterMgr::GetInstance().SetMoving(model, moving);
}

void CSceneLayer::SetCharacterBlocksOthers(CY3DGeneralChrModel* model, bool blocks)
{
    CCharacterMgr::GetInstance().SetBlocksOthers(model, blocks);
}

void CSceneLayer::SetCharacterGravity(CY3DGeneralChrModel* model, bool gravity)
{
    CCharacterMgr::GetInstance().SetGravity(model, gravity);
}

void CSceneLayer::SetCharacterMoveMode(CY3DGeneralChrModel* model, MoveMode mode)
{
    CCharacterMgr::GetInstance().SetMoveMode(model, mode);
}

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

// Takes over the object. The flag has to be set before the move, since the handle no longer holds
// the object afterwards.
int CSceneLayer::AddEffectObject(CEffectObjectPool::Handle object)
{
    // The manager advances and draws only active objects, and deletes them only when they end.
    object->SetActive(true);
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

bool CSceneLayer::IsSegmentBlocked(const CVector3& from, const CVector3& to, const CVector3* exceptHolderOf)
{
    return CTerrain::GetInstance().IsSegmentBlocked(from, to, exceptHolderOf);
}

void CSceneLayer::ResetTerrainCells()
{
    CTerrain::GetInstance().ResetCells();
}

// Turns a pixel into a world-space ray, left in PickOrigin and PickDirection for the methods that
// test against it. Each call overwrites the previous ray. Both screen sizes must be nonzero
// because they are divisors.
void CSceneLayer::MakePickRay(int x, int y, int screenWidth, int screenHeight)
{
    const CMatrix projection = DeviceTransform(D3DTS_PROJECTION);
    // A view matrix that cannot be inverted is replaced by the identity, which puts the ray at the
    // world origin looking along +z.
    const CMatrix inverseView = MatrixInverse(DeviceTransform(D3DTS_VIEW)).value_or(MatrixIdentity());

    // The pixel is mapped to -1..1 across the screen and then divided by the projection's scale,
    // giving the sideways offset at depth 1. With a width of 800 and x = 600 that is 2 * 600 / 800
    // - 1 = 0.5; a scale of 1.25 makes it 0.4.
    const float viewX = (2.0f * static_cast<float>(x) / static_cast<float>(screenWidth) - 1) / projection.m[0][0];
    // Negated because pixel rows count downwards while view space has y pointing up: row 150 of
    // 600 gives -0.5, which becomes +0.5, above the centre.
    const float viewY = -(2.0f * static_cast<float>(y) / static_cast<float>(screenHeight) - 1) / projection.m[1][1];
    PickOrigin = inverseView.GetTranslation();
    // The first three rows of the inverse view are the camera's right, up and forward axes in
    // world space. Forward has weight 1, so the vector is longest at the screen corners; normalize
    // it before treating a multiple of it as a distance.
    PickDirection = inverseView.Row(0) * viewX + inverseView.Row(1) * viewY + inverseView.Row(2);
}

// Tests the ray from the last MakePickRay, so one of the methods that build it has to run first.
// Sectors are taken as flat squares at height 0, ignoring their relief, and the first one hit in
// window order is returned. Null means the ray meets none of them.
CTerrainSector* CSceneLayer::PickSector()
{
    const CVector3 end = PickOrigin + PickDirection * kPickSectorReach;
    constexpr auto kStep = static_cast<float>(kSectorSize);

    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
    {
        // Slots of the window can be empty.
        if (!sector)
            continue;
        const CVector3 origin = sector->GetCell().Origin();
        const CVector3 corners[] = {
            {origin.x, 0, origin.z},
            {origin.x + kStep, 0, origin.z},
            {origin.x, 0, origin.z + kStep},
            {origin.x + kStep, 0, origin.z + kStep},
        };
        float distance = 0;
        // The two triangles share the diagonal from corner 1 to corner 2 and together cover the
        // square.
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

// Chooses by distance on the screen, not by intersecting bodies with the ray. Of several
// characters within reach, the one latest in the manager's list wins, even if another is closer to
// the cursor. The yielding character is returned only when nobody else qualifies, and null when
// nobody does.
CY3DGeneralChrModel* CSceneLayer::PickCharacter(int x, int y, const CY3DGeneralChrModel* yielding)
{
    // Nothing below reads the ray. The call still matters to later users of PickOrigin and
    // PickDirection, such as PickSector.
    MakePickRay(x, y, BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    constexpr float kRaise = 100;
    constexpr float kShrinkPerUnit = 0.0001f;
    const float radius = BaseGraphicsLayer::PickReach(50);

    const CVector3 camera = CViewCamera::GetInstance().GetPosition();
    const auto isNear = [&](const CVector3& point) {
        CVector3 screen;
        // A point without a valid projection or outside the 0..1 depth range cannot be under the
        // cursor, whatever its x and y say.
        if (!BaseGraphicsLayer::ProjectToScreen(point, screen) || screen.z < 0 || screen.z > 1)
            return false;
        const float pixels = std::hypot(screen.x - static_cast<float>(x), screen.y - static_cast<float>(y));
        // The allowed pixel radius shrinks linearly with distance: at 2000 units it is 80% of the
        // full radius, and from about 10000 on it is zero or negative, so characters out there are
        // practically unpickable.
        return (1 - kShrinkPerUnit * Vec3Distance(point, camera)) * radius >= pixels;
    };
    CY3DGeneralChrModel* picked = nullptr;
    CY3DGeneralChrModel* yielded = nullptr;
    for (const CharacterEntry& entry : CCharacterMgr::GetEntries())
    {
        if (!entry.model)
            continue;
        // The point above the feet is a person's head, and its reach takes in his body down to the waist. A figure
        // built less than half as tall, such as a wolf, is drawn wholly below that reach from a few metres off, so
        // the middle of its body counts as well. The build decides, not the pose: a man lying on the ground, or a
        // gate lowered open, is found as before, and the ground beside him stays the ground.
        const CVector3 feet = entry.model->GetPosition();
        const float build = entry.model->GetBuildHeight();
        // A build height of zero does not count as small, so such a model is judged by the head
        // point alone.
        const bool isSmall = build > 0 && build < kRaise / 2;
        // Kept as a lambda so that the bounds are fetched only for small figures whose upper point
        // has missed. They are relative to the feet: a low of 0 and a high of 40 give a point 20
        // above them.
        const auto middle = [&] {
            CVector3 low, high;
            entry.model->GetBounds(low, high);
            return feet + CVector3{0, (low.y + high.y) / 2, 0};
        };
        if (isNear(feet + CVector3{0, kRaise, 0}) || (isSmall && isNear(middle())))
            (entry.model == yielding ? yielded : picked) = entry.model;
    }
    return picked ? picked : yielded;
}

// Finds the nearest ground hit first, then lets a hit on a house floor replace it. Returns
// kNoPosition when the ray meets neither.
CVector3 CSceneLayer::PickPosition(int x, int y)
{
    MakePickRay(x, y, BaseGraphicsLayer::GetScreenWidth(), BaseGraphicsLayer::GetScreenHeight());
    // With unit length, the hit distances below are world units measured from the start point.
    const CVector3 direction = PickDirection.GetNormalized();
    const CVector3 start = PickOrigin + direction * kPickStart;
    const CVector3 end = PickOrigin + direction * kPickEnd;
    CVector3 result = kNoPosition;

    std::vector<CTerrainSector*> inView;
    for (CTerrainSector* sector : CTerrain::GetInstance().GetWindow())
    {
        if (sector && sector->IsInView())
            inView.push_back(sector);
    }

    // The segment is shorter than this value, so the first hit is accepted and later ones must be
    // at least as near.
    float best = kPickEnd;
    for (const CTerrainSector* sector : inView)
    {
        const CGroundMesh& mesh = sector->GetMesh();
        const CVector3 origin = sector->GetPosition();
        for (size_t triangle = 0; triangle < mesh.GetTriangleCount(); ++triangle)
        {
            const std::array<CVector3, 3> local = mesh.GetTriangle(triangle);
            // Mesh triangles are stored relative to their sector and have to be moved into the
            // world before the test.
            const CVector3 corners[] = {local[0] + origin, local[1] + origin, local[2] + origin};
            float distance = 0;
            if (IntersectRayTriangle(start, end, corners, distance) && distance <= best)
            {
                best = distance;
                result = start + direction * distance;
            }
        }
    }

    // A flat list in which three consecutive points form a triangle, collected from the houses of
    // all sectors in view.
    std::vector<CVector3> points;
    for (CTerrainSector* sector : inView)
        sector->GetHouses().GetHouseTrianglesForPick(start, end, points);

    // Among house floors the one nearest the own character's height wins, even behind the ground; without
    // characters the camera stands in for it.
    const std::vector<CharacterEntry>& characters = CCharacterMgr::GetEntries();
    const bool hasOwn = !characters.empty() && characters.front().model;
    const float ownHeight =
        hasOwn ? characters.front().model->GetPosition().y : CViewCamera::GetInstance().GetPosition().y;
    // Deliberately independent of the ground distance, so a floor hit overrides the ground result
    // however far along the ray it lies.
    float bestGap = 1e9f;
    for (size_t first = 0; first + 3 <= points.size(); first += 3)
    {
        const CVector3 corners[] = {points[first], points[first + 1], points[first + 2]};
        const CVector3 rawNormal = Vec3Cross(corners[0] - corners[1], corners[2] - corners[1]);
        // A triangle with almost no area gets a zero normal, which avoids normalizing a vector of
        // nearly no length.
        const CVector3 normal = Vec3Length(rawNormal) > 1e-8f ? rawNormal.GetNormalized() : CVector3{};
        // A face counts as a floor when its normal leans mostly along y. The sign is ignored, so
        // the winding does not matter and undersides count too.
        const bool isFloor = std::abs(normal.y) >= std::abs(normal.x) && std::abs(normal.y) >= std::abs(normal.z);
        float distance = 0;
        if (!isFloor || !IntersectRayTriangle(start, end, corners, distance))
            continue;
        // Compares the height of the hit with the own height. At an own height of 120, floors hit
        // at 100 and 400 have gaps of 20 and 280, so the lower storey is chosen although the ray
        // passes the upper one first.
        const float gap = std::abs(ownHeight - (start.y + distance * direction.y));
        if (gap < bestGap)
        {
            bestGap = gap;
            result = start + direction * distance;
        }
    }
    return result;
}

// Builds the view from the origin through one cube face and also reports that face's direction.
// The faces run +x, -x, +y, -y, +z, -z, as in Direct3D's cube maps.
CMatrix CSceneLayer::GetCubeFaceView(int face, CVector3& direction)
{
    struct Face
    {
        CVector3 direction;
        CVector3 up;
    };
    // The two vertical faces need an up vector along z, since one parallel to the viewing
    // direction would leave the look-at matrix undefined.
    static constexpr Face kFaces[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
        {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
    };
    // An index out of range falls back to the nearest valid face.
    const Face& chosen = kFaces[std::clamp(face, 0, 5)];
    direction = chosen.direction;
    return MatrixLookAt({}, chosen.direction, chosen.up);
}
