/*
 * Sets up the client's terrain, map storage, weather and caches, which the whole process shares,
 * for one test device, and takes them down again. The constructor sets the options, view ranges
 * and paths before it loads anything that depends on them. A test then hands a zone to `SetZone`,
 * places the camera with `MoveTo` and takes the picture with `Capture`; the zone comes from the
 * sample world or from a height function.
 */
#include "tests/support/terrain/TestTerrain.h"

#include "client/engine/effect/gem/GemCache.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/DeviceStates.h"
#include "client/engine/graphics/mesh/MeshCache.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/world/SceneLayer.h"
#include "client/engine/world/ViewRanges.h"
#include "client/engine/world/weather/Weather.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "tests/support/Environment.h"

namespace test
{
namespace
{
// The fog is linear: none up to 6000, half at 58000, full from 110000. Render states are passed as
// DWORDs, so the two distances go in as the bits of a float.
constexpr RenderState kHaze[] = {
    {D3DRS_FOGTABLEMODE, D3DFOG_LINEAR},
    {D3DRS_FOGSTART, FloatState(6000)},
    {D3DRS_FOGEND, FloatState(110000)},
    {D3DRS_FOGCOLOR, 0xFFB4D0E8},
};

void SetClearDay(IDirect3DDevice8* device)
{
    WeatherStep day{.sun = 0xFF737066, .terrainFactor = 0xFF808080};
    day.tints[kTerrainTint] = 0xFFF0F0F0;
    day.tints[kPlantLightTint] = day.tints[kPlantAmbientTint] = 0xFFD0D0D0;
    WeatherTable table;
    // Every entry of the table is the same, so the hour given below makes no difference to the
    // colours.
    table.fill(day);

    // Tests tell the background by the device's own clear colour.
    const D3DCOLOR background = BaseGraphicsLayer::GetClearColor();
    CWeather::GetInstance().SetColorTable(table);
    CWeather::GetInstance().UpdateByHour(12, device);
    BaseGraphicsLayer::SetClearColor(background);
}

// The lighting is chosen as the mesh is loaded, so the render options have to be in place before.
CMeshObject* LoadTree(const std::string& name)
{
    return CMeshCache::GetInstance().GetMesh(name, GetRenderOption().grassAndTreeSway ? MeshLighting::Sway
                                                                                      : MeshLighting::Smooth);
}

void LoadNature()
{
    DataPaths& paths = GetDataPaths();
    paths.MapDataPath = SampleInstall("MapData\\Zone8");
    paths.WideTexturePath += "\\Zone8";

    CMeshCache::GetInstance().SetFolder(paths.NatureObjectPath + "Zone8\\");
    for (int kind = 0; kind < CTreeField::kKindCount; ++kind)
    {
        // Tree files count from 1, unlike the water frames below: kind 0 is NormalTree1.V3S and
        // tree01_lod_fr.V3S.
        CSceneLayer::TreeMeshes[kind] = LoadTree(Format("NormalTree%d.V3S", kind + 1));
        CSceneLayer::TreeLODMeshes[kind] = LoadTree(Format("tree%02d_lod_fr.V3S", kind + 1));
    }

    SetTextureFolder(paths.NatureObjectTexturePath + "\\Zone8");
    CSceneLayer::GrassTexture.Load("grass.dds");
    CSceneLayer::CloudTexture.Load("Clouds.dds");
    for (int frame = 0; frame < CWaterSurface::kFrameCount; ++frame)
        CSceneLayer::WaterTextures[frame].Load(Format("water%04d.dds", frame));
}

void ReleaseNature()
{
    CSceneLayer::GrassTexture.Unload();
    CSceneLayer::CloudTexture.Unload();
    CSceneLayer::WaterTextures = {};
    CSceneLayer::TreeMeshes = {};
    CSceneLayer::TreeLODMeshes = {};
    // Comes after the slots above are emptied, as the tree meshes in them were handed out by this
    // cache.
    CMeshCache::GetInstance().Clear();
}
} // namespace

CTestTerrain::CTestTerrain(const RenderOption& options, const DeviceOptions& device) : CTestDevice(device)
{
    GetRenderOption() = options;
    GetViewRanges() = {.TessellationThreshold = 25};
    SetDataPaths(SampleInstall());
    m_factory.Init();
    m_factory.Register<COctreeResource>(ResourceKind::Octree);
    m_registry.Init();
    m_loader.Start();
    SetClearDay(Device());
    SetRenderStates(Device(), kHaze);
    LoadNature();
    Terrain().Init(options.terrainGridSize, CMapStorage::GetInstance());
}

CTestTerrain::~CTestTerrain()
{
    // The loader stops before what it loads for goes. All this happens in the body, while the
    // device, which belongs to the base class, still exists.
    m_loader.Stop();
    CTerrain::DestroyInstance();
    CMapStorage::DestroyInstance();
    CWeather::DestroyInstance();
    // Their meshes and prototypes belong to this device.
    CEffectScriptCache::DestroyInstance();
    CGemCache::DestroyInstance();
    ReleaseNature();
    GetViewRanges() = {};
    GetRenderOption() = {};
}

void CTestTerrain::SetZone(ZoneFile zone)
{
    // The terrain lets go of the old zone before the storage replaces it, and resets its cells
    // only once the new one is in.
    Terrain().Unload();
    CMapStorage::GetInstance().SetZone(std::move(zone));
    Terrain().ResetCells();
}

void CTestTerrain::MoveTo(const CVector3& eye, const CVector3& direction)
{
    constexpr float kLookAhead = 1000;
    // Only the direction counts, not its length: (0, 0, 5) from the origin looks at (0, 0, 1000).
    CViewCamera::GetInstance().LookAt(eye, eye + direction.GetNormalized() * kLookAhead);
    Terrain().UpdateGrid();
    if (Terrain().CheckViewerCell())
        Terrain().UpdateSectorObjects();
    m_loader.Stop();
}

void CTestTerrain::Draw()
{
    Terrain().Render(Device());
    Terrain().GetPlants().Render(Device());
}

Image CTestTerrain::Capture()
{
    return RenderFrame([this] { Draw(); });
}

ZoneFile SampleLand()
{
    ZoneFile whole = ParseZoneFile(ReadWholeFile(SampleInstall("Zone8.y3s")).value()).value();
    ZoneFile land;
    land.heights = std::move(whole.heights);
    land.textureLayers = std::move(whole.textureLayers);
    land.water = std::move(whole.water);
    land.trees = std::move(whole.trees);
    return land;
}

ZoneFile MakeLand(int side, float (*heightAt)(float x, float z))
{
    constexpr float kStep = static_cast<float>(kSectorSize) / kCellsPerSide;
    ZoneFile zone;
    for (int sector = 0; sector < side * side; ++sector)
    {
        const SectorCell cell{sector / side, sector % side};
        SectorHeights& heights = zone.heights[cell].heights;
        for (int sample = 0; sample < kSampleCount; ++sample)
        {
            // The function is given positions in the zone, not in the sector, so the land runs on
            // across sector borders. Samples go row by row, x fastest.
            heights[sample] = heightAt(cell.Origin().x + sample % kSamplesPerSide * kStep,
                                       cell.Origin().z + sample / kSamplesPerSide * kStep);
        }
    }
    return zone;
}

// Stays between 980 and 3020, as the waves add at most 900 + 120 either way.
float RollingHills(float x, float z)
{
    return 2000 + 900 * std::sin(x / 4100) * std::cos(z / 5300) + 120 * std::sin((x + 2 * z) / 900);
}
} // namespace test
