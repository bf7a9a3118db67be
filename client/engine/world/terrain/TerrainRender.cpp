/*
 * Draws the terrain's sectors as a fixed sequence of passes, once for the picture and once,
 * shortened, for a reflection. Both entry points refill `m_inView` before drawing terrain; the
 * ground, water, trees and map effects walk that list. Houses, objects and sector effects walk
 * `m_sectors` instead, because `m_culling` can switch their view test off. Device states carry
 * over from pass to pass, so moving a pass changes what the next one starts from.
 */
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/terrain/PassStates.h"
#include "client/engine/world/terrain/Terrain.h"

namespace
{
/// How near the camera must be to a sector for these to be drawn.
constexpr float kGroundLayersRange = kSectorSize / 3.0f;
// Wider than the range of the ground layers: between a third and a half of a sector's size, the
// map effects are drawn while the ground is already plain.
constexpr float kMapEffectRange = kSectorSize / 2.0f;

const CVector3& CameraPosition()
{
    return CViewCamera::GetInstance().GetPosition();
}

void RenderCharacters(IDirect3DDevice8* device)
{
    CCharacterMgr::GetInstance().RenderModels(device);
}

void RenderInnerHouse(IDirect3DDevice8* device)
{
    // Without a house nothing is drawn here, but `Render` still goes on to the characters.
    if (!CSceneLayer::InnerHouse)
        return;

    SetHouseStates(device);
    SetFirstStageAddressing(device, D3DTADDRESS_WRAP);
    CSceneLayer::InnerHouse->Render(device);
}
} // namespace

void CTerrain::Render(IDirect3DDevice8* device)
{
    // Comes before the branch, so that the inner house and the open terrain both start with
    // lighting and light 0 on.
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    if (CSceneLayer::InsideInnerHouse)
    {
        RenderInnerHouse(device);
        return RenderCharacters(device);
    }

    FindSectorsInView();
    RenderGround(device, Pass::Main);
    RenderSectorEffects();
    for (const SectorInView& entry : m_inView)
        entry.sector->GetEffects().RenderZoneEffects();
    RenderHouses(device, Pass::Main);
    RenderObjects(device);
    RenderCharacters(device);
    RenderWater(device, Pass::Main);
    RenderTrees(device);
    RenderMapEffectObjects(device);
}

// Objects and map effects lend only their device states here and are not drawn themselves;
// characters and sector effects are left out altogether.
void CTerrain::RenderReflection(IDirect3DDevice8* device)
{
    FindSectorsInView();
    RenderGround(device, Pass::Reflection);
    RenderHouses(device, Pass::Reflection);
    SetObjectStates(device);
    RenderWater(device, Pass::Reflection);

    // The sectors keep the order of `m_sectors` here, as only `RenderTrees` sorts them. The range
    // ends a little beyond the fog: a fog end of 30000 gives 30200, one of 60000 is held to 48000.
    DrawTrees(device, CTreeField::ReflectionRange());
    SetMapEffectStates(device);
}

void CTerrain::RenderSectorEffects()
{
    // No sector is skipped, so that effects out of view get their call too; the flag alone carries
    // the outcome of the view test.
    for (CTerrainSector& sector : m_sectors)
        sector.GetEffects().UpdateAndRenderEffects(!m_culling.effects || sector.IsInView());
}

void CTerrain::FindSectorsInView()
{
    // The entries point into `m_sectors` and hold only while the sectors stay where they are.
    // Their depth is 0 until `RenderTrees` works it out.
    m_inView.clear();
    for (CTerrainSector& sector : m_sectors)
    {
        if (sector.IsInView())
            m_inView.push_back({&sector, 0});
    }
}

void CTerrain::RenderGround(IDirect3DDevice8* device, Pass pass)
{
    SetGroundStates(device);
    // The layers change the second stage, which the plain ground then sets again.
    bool plainGroundStates = false;
    // For sectors near, far, far, near, far, the plain states are set twice: before the second and
    // before the fifth.
    for (const SectorInView& entry : m_inView)
    {
        // A reflection always gets the plain ground, however near the sector is.
        if (pass == Pass::Main && entry.sector->IsNear(CameraPosition(), kGroundLayersRange))
        {
            entry.sector->RenderGroundLayers(device);
            plainGroundStates = false;
            continue;
        }
        if (!plainGroundStates)
            CGroundRenderer::SetGroundStates(device);
        plainGroundStates = true;
        entry.sector->RenderGround(device);
    }
    SetFirstStageAddressing(device, D3DTADDRESS_WRAP);
}

void CTerrain::RenderHouses(IDirect3DDevice8* device, Pass pass)
{
    SetHouseStates(device);
    for (CTerrainSector& sector : m_sectors)
    {
        // A sector culled here still draws its spanning houses, in either pass. Skipping it
        // outright would take those away as soon as their sector left the view.
        if (m_culling.houses && !sector.IsInView())
            sector.GetHouses().RenderSpanningHouses(device);
        else if (pass == Pass::Main)
            sector.GetHouses().RenderHouses(device);
        else
            sector.GetHouses().RenderHousesReflection(device);
    }
}

void CTerrain::RenderObjects(IDirect3DDevice8* device)
{
    SetObjectStates(device);
    for (CTerrainSector& sector : m_sectors)
    {
        if (!m_culling.objects || sector.IsInView())
            sector.GetObjects().RenderObjects(device);
    }
    // The characters are drawn next in `Render` and start without alpha test and blending.
    SetRenderStates(device, {{D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_ALPHABLENDENABLE, FALSE}});
}

void CTerrain::RenderWater(IDirect3DDevice8* device, Pass pass)
{
    SetWaterStates(device);
    for (const SectorInView& entry : m_inView)
    {
        const CMapWaterRecord* water = entry.sector->GetWater();
        if (!water)
            continue;

        // Water cannot mirror the cube while that is being drawn.
        if (pass == Pass::Main)
            m_water.Render(device, *water, entry.sector->GetPosition());
        else
            m_water.RenderFlat(device, *water, entry.sector->GetPosition());
    }
}

void CTerrain::RenderTrees(IDirect3DDevice8* device)
{
    // Farthest first, judged by their corners; the camera's own sector comes last wherever its corner is.
    const CMatrix view = GetTransform(device, D3DTS_VIEW);
    const SectorCell cameraCell = SectorCellOf(CameraPosition());
    for (SectorInView& entry : m_inView)
    {
        const CVector3 corner = entry.sector->GetPosition() + kAxisY * CameraPosition().y;
        // The lowest float sorts behind even the negative depths of corners at the camera's back.
        // Depths of 9000, -500 and the camera's own sector are drawn in just that order.
        entry.depth = entry.sector->GetCell() == cameraCell ? std::numeric_limits<float>::lowest()
                                                            : Vec3TransformPoint(corner, view).z;
    }
    // Sorts the shared list itself, so the map effects, which follow the trees, also go from far
    // to near.
    std::ranges::sort(m_inView, std::greater(), &SectorInView::depth);
    DrawTrees(device, std::numeric_limits<float>::infinity(), view);
}

void CTerrain::DrawTrees(IDirect3DDevice8* device, float range, std::optional<CMatrix> view)
{
    SetTreeStates(device);
    if (!view)
        view = GetTransform(device, D3DTS_VIEW);
    // All sectors collect before anything is drawn, so that the pass and its state changes are
    // spared when no tree is visible.
    bool anyVisible = false;
    for (const SectorInView& entry : m_inView)
    {
        entry.sector->GetTrees().Collect(*view, range);
        anyVisible |= entry.sector->GetTrees().HasVisible();
    }
    if (!anyVisible)
        return;

    // One pass spans all the sectors, so the alpha reference it remembers carries over from field
    // to field. It must outlive the loop, as its end puts states back.
    CTreeField::CPass pass(device);
    for (const SectorInView& entry : m_inView)
        entry.sector->GetTrees().Draw(pass);
}

void CTerrain::RenderMapEffectObjects(IDirect3DDevice8* device)
{
    SetMapEffectStates(device);
    for (const SectorInView& entry : m_inView)
    {
        SetTransform(device, D3DTS_WORLD, entry.sector->GetWorldMatrix());
        if (entry.sector->IsNear(CameraPosition(), kMapEffectRange))
            entry.sector->GetEffects().RenderMapEffectObjects(device);
    }
}
