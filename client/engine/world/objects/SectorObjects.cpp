/*
 * Places, draws and fades the props of one terrain sector. CreateObjects only sets them up from
 * their record; UpdateObjectResources gets and gives up their meshes by distance from the camera,
 * and RenderObjects draws those whose mesh has loaded. RenderObjects also refreshes the box of
 * each loaded prop, which IsInPropLeftOut then reads.
 */
#include "client/engine/world/objects/SectorObjects.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/format/Geometry.h"
#include "client/engine/world/objects/PropObstacles.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/Sector.h"
#include "client/engine/world/ViewRanges.h"
#include "client/engine/world/zone/MapStorage.h"
#include "common/base/math/Color.h"

namespace
{
/// The last part of the object range, over which a prop fades.
constexpr float kFadeShare = 0.1f;
constexpr float kFaintest = 0.001f;
constexpr float kAlphaReference = 160;

float DistanceFromCamera(const CSectorObject& object)
{
    return Vec3Distance(object.GetPosition(), CViewCamera::GetInstance().GetPosition());
}

// Draws one prop with the alpha of its fade: 0.5 gives a texture factor alpha of 127 and an alpha
// reference of 80. Light 1 is set for this prop alone and turned off again at the end, when
// blending and the alpha test are switched off too.
void Draw(IDirect3DDevice8* device, const CSectorObject& object, float alpha)
{
    const bool isLit = CSceneLayer::IsInNightLight(object.GetPosition());
    if (isLit)
        device->SetLight(1, &CSceneLayer::SceneLight);
    device->LightEnable(1, isLit);

    // The reference fades with the prop, or the alpha test would cut it off a third of the way.
    SetRenderStates(device, {{D3DRS_ALPHABLENDENABLE, TRUE},
                             {D3DRS_ALPHATESTENABLE, TRUE},
                             {D3DRS_ALPHAREF, static_cast<DWORD>(alpha * kAlphaReference)},
                             {D3DRS_TEXTUREFACTOR, WithAlpha(kOpaqueWhite, static_cast<uint32_t>(alpha * 255))}});
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR);
    SetTransform(device, D3DTS_WORLD, object.GetDrawMatrix());
    object.GetLoadedMesh()->Render(device);

    device->LightEnable(1, FALSE);
    SetRenderStates(
        device, {{D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_TEXTUREFACTOR, kOpaqueWhite}});
}
} // namespace

void CSectorObjects::CreateObjects()
{
    Clear();
    const CVector3 origin = m_sector.GetPosition();
    const CMapObjectRecord* record = m_sector.GetStorage().GetObjectRecord(origin.x, origin.z);
    if (!record)
        return;

    for (const MapObject& placed : record->objects)
    {
        CSectorObject& object = m_objects.emplace_back();
        object.SetWorldMatrix(placed.placement);
        object.SetDrawMatrix(placed.placement);
        object.SetMeshName(placed.mesh);
    }
}

void CSectorObjects::UpdateObjectResources()
{
    for (CSectorObject& object : m_objects)
    {
        // A prop has faded out fully at this same range, so its mesh goes only once nothing of it
        // is drawn. If the mesh is still null after the request below, the next call asks again.
        if (DistanceFromCamera(object) > GetViewRanges().ObjectRange)
            object.ReleaseMesh();
        else if (!object.GetMesh())
        {
            object.AcquireMesh(GetDataPaths().ObjectPath);
            if (CV3SMesh* mesh = object.GetMesh())
                mesh->ComputeNormals();
        }
    }
}

void CSectorObjects::RenderObjects(IDirect3DDevice8* device)
{
    const float range = GetViewRanges().ObjectRange;
    for (CSectorObject& object : m_objects)
    {
        if (!object.GetLoadedMesh())
            continue;

        object.UpdateBox();
        // Alpha is 1 until the last tenth of the range, then falls to 0 at its end. With a range
        // of 1000, a prop 950 away gets 50 / 100 = 0.5; one beyond the range gets a negative value
        // and fails the test below.
        const float alpha = std::min((range - DistanceFromCamera(object)) / (range * kFadeShare), 1.0f);
        if (alpha >= kFaintest && object.IsInFrustum() && !IsInTheWay(PlacedBoxOf(object), CViewCamera::GetInstance()))
            Draw(device, object, alpha);
    }
}

// Asks the same IsInTheWay of the same box as RenderObjects, so what stands in a prop can vanish
// with it. A prop left undrawn for its distance or for lying outside the frustum does not count.
bool CSectorObjects::IsInPropLeftOut(const CVector3& point) const
{
    const CViewCamera& camera = CViewCamera::GetInstance();
    for (const CSectorObject& object : m_objects)
    {
        if (!object.GetLoadedMesh() || !object.IsBoxComputed())
            continue;
        const std::optional<CMatrix> toLocal = MatrixInverse(object.GetDrawMatrix());
        if (toLocal &&
            PointInBox(Vec3TransformPoint(point, *toLocal), object.GetBox().minimum, object.GetBox().maximum) &&
            IsInTheWay(PlacedBoxOf(object), camera))
            return true;
    }
    return false;
}
