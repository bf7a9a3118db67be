/*
 * Keeps a list of meshes placed at run time, draws them and finds the one under a screen point. An
 * entry with a mesh name takes its mesh from the cache in Add, and Remove or the destructor
 * releases it. Render stores the screen position of each entry in view, and FindAtScreen reads
 * only those stored positions, so an entry cannot be picked before it has been drawn.
 */
#include "client/engine/world/objects/InstanceList.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/mesh/MeshCache.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/terrain/PassStates.h"
#include "client/engine/world/weather/Weather.h"
#include "common/base/math/Color.h"
#include "common/base/math/Scalar.h"

#include <algorithm>

namespace
{
/// Every instance is culled as a sphere of this size.
constexpr float kCullRadius = 200;
/// How near a point must lie to an instance on a screen of 600 rows, on each axis.
constexpr float kPickPixels = 30;
constexpr D3DCOLOR kPlainAmbient = 0xFFCCCCCC;

// Sets what the entries share, once per Render. The lights are turned off before light 0 is
// enabled, so that light 0, which SetLighting fills for each entry, is the only one on.
void SetInstanceStates(IDirect3DDevice8* device)
{
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE);
    DisableStage(device, 1);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    DisableLights(device);
    device->LightEnable(0, TRUE);
    SetWhiteMaterial(device);
    SetRenderStates(device, {{D3DRS_LIGHTING, TRUE}, {D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ALPHATESTENABLE, FALSE}});
}

// A colour other than 0 replaces the red, green and blue of the world light and also becomes the
// ambient; the light's own alpha stays. Opaque black, 0xFF000000, is not 0, so it darkens the mesh
// and does not bring back the world's light.
void SetLighting(IDirect3DDevice8* device, D3DCOLOR color)
{
    D3DLIGHT8 light = CWeather::GetInstance().GetWorldLight();
    if (color != 0)
    {
        const ColorValue tint = ToColorValue(color);
        light.Diffuse = {tint.r, tint.g, tint.b, light.Diffuse.a};
    }
    device->SetLight(0, &light);
    device->SetRenderState(D3DRS_AMBIENT, color != 0 ? color : kPlainAmbient);
}
} // namespace

CInstanceList::~CInstanceList()
{
    for (const Entry& entry : m_entries)
        CMeshCache::GetInstance().ReleaseMesh(entry.meshName);
}

int CInstanceList::Add(std::string_view meshName, const CVector3& position, float yaw)
{
    CMeshCache& cache = CMeshCache::GetInstance();
    cache.SetFolder(GetDataPaths().InstancePath);
    CMeshObject* mesh = meshName.empty() ? nullptr : cache.GetMesh(meshName, MeshLighting::Smooth);

    m_entries.push_back({m_nextId, std::string(meshName), mesh, position, yaw, 0, std::nullopt});
    return m_nextId++;
}

CInstanceList::Entry* CInstanceList::Find(int id)
{
    const auto found = std::ranges::find(m_entries, id, &Entry::id);
    return found != m_entries.end() ? &*found : nullptr;
}

void CInstanceList::Remove(int id)
{
    if (const Entry* entry = Find(id))
    {
        // Released before the erase, since `entry` points into the vector and its name could not
        // be read afterwards.
        CMeshCache::GetInstance().ReleaseMesh(entry->meshName);
        m_entries.erase(m_entries.begin() + (entry - m_entries.data()));
    }
}

void CInstanceList::Turn(int id, float delta)
{
    if (Entry* entry = Find(id))
        entry->yaw += delta;
}

void CInstanceList::SetColor(int id, D3DCOLOR color)
{
    if (Entry* entry = Find(id))
        entry->color = color;
}

int CInstanceList::FindAtScreen(int x, int y) const
{
    const float reach = BaseGraphicsLayer::PickReach(kPickPixels);
    const auto isNear = [reach](int a, int b) {
        return std::abs(static_cast<float>(a) - static_cast<float>(b)) < reach;
    };
    // Entries are appended and erased without reordering, so the first match is the one added
    // earliest.
    for (const Entry& entry : m_entries)
    {
        if (entry.screen && isNear(entry.screen->x, x) && isNear(entry.screen->y, y))
            return entry.id;
    }
    return kNone;
}

void CInstanceList::Render(IDirect3DDevice8* device)
{
    SetInstanceStates(device);
    for (Entry& entry : m_entries)
    {
        // Cleared before the visibility test, so an entry that has left the view keeps no old
        // position to be picked at.
        entry.screen.reset();
        if (!CViewCamera::GetInstance().IsSphereVisible(entry.position, kCullRadius))
            continue;

        CVector3 screen;
        BaseGraphicsLayer::ProjectToScreen(entry.position, screen);
        entry.screen = {TruncateToInt(screen.x), TruncateToInt(screen.y)};

        SetLighting(device, entry.color);
        // Turned about its own origin first and moved after; the other way round it would swing
        // about the world's origin.
        SetTransform(device, D3DTS_WORLD, MatrixRotationAxis(kAxisY, entry.yaw) * MatrixTranslation(entry.position));
        if (entry.mesh)
            entry.mesh->Render(device);
    }
}
