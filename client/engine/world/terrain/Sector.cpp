/*
 * Loads everything that belongs to one terrain cell, and passes queries and draw calls on to the
 * parts that hold it. A sector can be used again: LoadAt empties it and fills it for another cell.
 * World positions are made relative to the sector's origin before they reach the mesh. The ground
 * has no triangles after loading until BuildBuffers has taken them from the patch.
 */
#include "client/engine/world/terrain/Sector.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/ViewRanges.h"
#include "client/engine/world/zone/MapStorage.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/platform/RenderOption.h"

CTerrainSector::CTerrainSector(IDirect3DDevice8* device, const CMapStorage& storage)
    : m_storage(storage), m_ground(device)
{
}

void CTerrainSector::LoadAt(SectorCell cell)
{
    Unload();
    m_cell = cell;
    m_isLoaded = true;

    const CVector3 origin = cell.Origin();
    // The position has to be set before the loaders below, which look up their records by
    // GetPosition.
    SetWorldMatrix(MatrixTranslation(origin));
    SetDrawMatrix(GetWorldMatrix());
    if (const CMapWaterRecord* water = m_storage.GetWaterRecord(origin.x, origin.z))
        m_water = *water;

    // Comes before LoadTrees, which takes the heights from the mesh.
    LoadHeights();
    if (const CMapTextureLayerRecord* layers = m_storage.GetTextureLayerRecord(origin.x, origin.z))
        m_ground.LoadTextures(*layers);
    m_houses.CreateHouses();
    LoadTrees();
    m_effects.Load();
    m_objects.CreateObjects();
    CalcRadius();
}

void CTerrainSector::LoadHeights()
{
    SectorHeights heights;
    if (const CMapHeightRecord* record = m_storage.GetHeightBlock(GetPosition().x, GetPosition().z))
        heights = record->heights;
    else
        heights.fill(kDefaultHeight);

    // The box spans the whole sector, and vertically just the range of its samples: heights from
    // 12 to 40 give a box from 12 to 40.
    const auto [lowest, highest] = std::ranges::minmax(heights);
    SetBox({{0, lowest, 0}, {kSectorSize, highest, kSectorSize}});
    m_mesh.SetHeights(heights);
    // Drops the splits made for the previous heights before the variance is computed from the new
    // ones.
    m_patch.ResetPatch();
    m_patch.ComputeVariance(heights);
}

void CTerrainSector::LoadTrees()
{
    // Uses the raw samples, since the mesh is still empty here and its GetHeight would return 0.
    if (const CMapTreeRecord* record = m_storage.GetTreeRecord(GetPosition().x, GetPosition().z))
        m_trees.SetFromRecord(*record, GetPosition(), m_mesh.GetHeights());

    if (!GetRenderOption().sectorGrassTextures)
        return;

    const std::string& folder = GetDataPaths().WideTexturePath;
    const std::string name = Format("GrassTexture%d_%d.dds", m_cell.x, m_cell.z);
    // Not every cell needs such a file. Cell 3, 12 looks for GrassTexture3_12.dds, and without it
    // the texture stays unloaded.
    if (FileExists(JoinPath(folder, name)))
    {
        SetTextureFolder(folder);
        m_grassTexture.Load(name);
    }
}

void CTerrainSector::Unload()
{
    m_houses.Clear();
    m_objects.Clear();
    m_effects.Clear();
    m_trees.SetEmpty();
    // Gives the slot back to the pool, so that another sector can take it.
    m_grassTable.reset();
    m_grassTexture.Unload();
    m_water.reset();
    m_ground.ReleaseTextures();
    m_mesh.Clear();
    // Building from the emptied mesh sets the renderer's counts to 0, so the old ground is no
    // longer drawn.
    m_ground.BuildBuffers(m_mesh);
    m_isLoaded = false;
}

bool CTerrainSector::IsNear(const CVector3& position, float margin) const
{
    // With a margin of 5, offsets from -5 to kSectorSize + 5 count, both ends included. The area
    // is a square without rounded corners, and height plays no part.
    const auto isWithin = [margin](float offset) { return offset >= -margin && offset <= kSectorSize + margin; };
    return isWithin(position.x - GetPosition().x) && isWithin(position.z - GetPosition().z);
}

void CTerrainSector::Update()
{
    m_houses.UpdateHouseResources();
    m_objects.UpdateObjectResources();
    m_trees.UpdateMarks(CViewCamera::GetInstance().GetPosition(), GetViewRanges().GrassRange);
}

void CTerrainSector::BuildBuffers()
{
    // Build returns false when the triangles are the same as before, which spares the device
    // buffers a needless upload.
    if (m_mesh.Build(m_patch))
        m_ground.BuildBuffers(m_mesh);
}

float CTerrainSector::GetHeight(float x, float z) const
{
    return m_mesh.GetHeight(x - GetPosition().x, z - GetPosition().z);
}

void CTerrainSector::GetGroundTriangle(const CVector3& position, std::vector<CVector3>& points) const
{
    const CVector3 local = position - GetPosition();
    // The query runs in local coordinates; passing the position as origin turns the resulting
    // points back into world coordinates.
    m_mesh.AppendTrianglesAround(local.x, local.z, GetPosition(), points);
}

void CTerrainSector::GetGroundTrianglesInRange(const CVector3& position, float radius,
                                               std::vector<CVector3>& points) const
{
    const CVector3 local = position - GetPosition();
    m_mesh.AppendTrianglesInRange(local.x, local.z, radius, GetPosition(), points);
}

void CTerrainSector::LoadGrassTable(CGrassTablePool& pool)
{
    // A table already held is kept. If the pool had no free slot, the lease is still null and a
    // later call tries again.
    if (!m_grassTable)
        m_grassTable = pool.Load(m_cell);
}

void CTerrainSector::RenderGround(IDirect3DDevice8* device) const
{
    SetTransform(device, D3DTS_WORLD, GetWorldMatrix());
    m_ground.RenderGround(device);
}

void CTerrainSector::RenderGroundLayers(IDirect3DDevice8* device) const
{
    // A sector without layers is drawn here only while it holds a grass table, and then with the
    // zone's detail texture alone.
    if (m_ground.GetLayerCount() == 0 && !m_grassTable)
        return;

    SetTransform(device, D3DTS_WORLD, GetWorldMatrix());
    m_ground.RenderGroundLayers(device);
}
