// The layer's life: start-up, zone loads and changes, and the end. SceneFrame.cpp has the frame, SceneServices.cpp
// the game code's services and picking.

#include "client/engine/world/SceneLayer.h"

#include "client/engine/character/CharacterModel.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/effect/gem/GemCache.h"
#include "client/engine/effect/gem/GemScene.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/effect/manager/ScriptEffectStarts.h"
#include "client/engine/effect/particles/SeasonalEffects.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/graphics/buffer/BufferPool.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "client/engine/graphics/filter/PostEffect.h"
#include "client/engine/graphics/mesh/MeshCache.h"
#include "client/engine/graphics/resource/BackgroundLoader.h"
#include "client/engine/graphics/resource/ResourceFactory.h"
#include "client/engine/graphics/resource/ResourceLoader.h"
#include "client/engine/graphics/resource/ResourceRegistry.h"
#include "client/engine/graphics/texture/TextureCache.h"
#include "client/engine/sound/AmbienceMgr.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/sound/EventMusic.h"
#include "client/engine/world/camera/CameraScript.h"
#include "client/engine/world/collision/Collision.h"
#include "client/engine/world/CubeRenderer.h"
#include "client/engine/world/format/ZoneInfo.h"
#include "client/engine/world/house/Imposter.h"
#include "client/engine/world/house/OctreeResource.h"
#include "client/engine/world/objects/InstanceList.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/engine/world/ViewRanges.h"
#include "client/engine/world/weather/Weather.h"
#include "client/engine/world/zone/MapStorage.h"
#include "common/base/Format.h"
#include "common/platform/RenderOption.h"

namespace
{
// Create loads this zone first, and LoadZone compares its argument with this name to decide
// whether the character select is showing.
constexpr std::string_view kStartZone = "Zone15";
constexpr std::string_view kCameraScriptFile = "stone.cst";

/// The frames after a zone load in which octrees load at once and the body does not collide.
constexpr int kSettlingFrames = 60;

// Edge in pixels of each cube face. The cube renderer and the cube texture are both made with it,
// so that their sizes agree.
constexpr UINT kReflectionEdge = 256;

// One row of drawing distances in world units. The tables below fill it by position, so a field
// moved or added here shifts the meaning of every row.
struct ViewRangeCase
{
    float houseRange;
    float objectRange;
    float objectShadowRange;
    float grassRange;
    float houseFallbackRange;
    float houseMediumRange;
    float houseInsideRange;
};

// The render option's view range is the index into this table, so the order of the rows is part of
// the option's meaning.
constexpr ViewRangeCase kViewRangeCases[] = {
    {9000, 5000, 4600, 5000, 15000, 15000, 4200},
    {28000, 5000, 4000, 6000, 15000, 15000, 4200},
    {57000, 5000, 4000, 8000, 15000, 15000, 4200},
    {76000, 10000, 9000, 10000, 15000, 15000, 4200},
};
/// For any other case.
constexpr ViewRangeCase kBuiltInViewRanges = {76000, 10000, 9000, 5000, 15000, 10000, 4200};

constexpr float kTessellationThreshold = 25;

// Replaces all the ranges at once from one row. Case 1 gives a house range of 28000 and a grass
// range of 6000; -1 or 4 lies outside the table and takes the built-in row, with 76000 and 5000.
void SetViewRanges(int viewRangeCase)
{
    const bool isKnown = viewRangeCase >= 0 && viewRangeCase < static_cast<int>(std::size(kViewRangeCases));
    const ViewRangeCase& chosen = isKnown ? kViewRangeCases[viewRangeCase] : kBuiltInViewRanges;
    GetViewRanges() = {
        .TessellationThreshold = kTessellationThreshold,
        .HouseRange = chosen.houseRange,
        .HouseFallbackRange = chosen.houseFallbackRange,
        .HouseMediumRange = chosen.houseMediumRange,
        .HouseInsideRange = chosen.houseInsideRange,
        .ObjectRange = chosen.objectRange,
        .ObjectShadowRange = chosen.objectShadowRange,
        .GrassRange = chosen.grassRange,
    };
}

// A yellowish point light whose position stays at the origin until someone moves it. Direct3D
// divides its strength by 0.6 + 0.001 x distance: about 1.67 times at the light itself, exactly 1
// at 400 units and about 0.48 at 1500, beyond which Range cuts it off.
D3DLIGHT8 MakeSceneLight()
{
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {0.890196f, 0.729412f, 0.121569f, 0};
    light.Range = 1500;
    light.Falloff = 1;
    light.Attenuation0 = 0.6f;
    light.Attenuation1 = 0.001f;
    return light;
}

/// The zone's folders, of which the texture and nature folders may be another zone's.
void SetZoneFolders(std::string_view zone, std::string_view folderZone, std::string_view weatherTable)
{
    // Needs the install folder, so SetDataPaths must have run. The map data and the wide textures
    // stay with the zone itself; only the nature objects, their textures and the terrain textures
    // follow the borrowed folder. For zone "Zone20" with folder zone "Zone3", the map comes from
    // MapData\Zone20 and the terrain textures from Terrain\Zone3.
    DataPaths& paths = GetDataPaths();
    const std::string& install = paths.InstallFolder;
    const std::string_view folder = folderZone.size() >= 2 ? folderZone : zone;
    const char* textures = GetRenderOption().UsesFullTextures() ? "Texture" : "LowTexture";

    paths.WeatherColorTablePath =
        Format("%s\\WeatherColorTable_%s.dat", install, weatherTable.empty() ? zone : weatherTable);
    // This one ends in a backslash, unlike the texture folders below: it goes to the mesh cache as
    // its folder, while they go to SetTextureFolder.
    paths.NatureObjectPath = Format("%s\\Objects\\NatureObject\\%s\\", install, folder);
    paths.MapDataPath = Format("%s\\MapData\\%s", install, zone);
    paths.NatureObjectTexturePath = Format("%s\\%s\\NatureObject\\%s", install, textures, folder);
    paths.WideTexturePath = Format("%s\\%s\\WideTexture\\%s", install, textures, zone);
    paths.TerrainTexturePath = Format("%s\\%s\\Terrain\\%s", install, textures, folder);
}

// Without an info, culling returns to its defaults and the floor and ceiling are lifted, but the
// hour of day and the collision bounds keep the values of the zone before.
void ApplyZoneInfo(const std::optional<ZoneInfo>& info)
{
    CCollision& collision = CCollision::GetInstance();
    if (!info)
    {
        CTerrain::GetInstance().SetCulling({});
        collision.SetFloorCeiling(ZoneInfo::kNoHeight, ZoneInfo::kNoHeight);
        return;
    }
    CSceneLayer::HourOfDay = static_cast<float>(info->hourOfDay);
    CTerrain::GetInstance().SetCulling({info->cullsHouses, info->cullsObjects, info->cullsEffects});
    collision.SetBounds(info->collisionMin, info->collisionMax);
    collision.SetFloorCeiling(info->floorHeight, info->ceilingHeight);
}

// Sway or smooth lighting is chosen when the mesh is fetched, so a changed option shows only once
// the trees have been released and loaded again.
CMeshObject* TakeTree(const std::string& name, MeshProfile profile)
{
    return CMeshCache::GetInstance().GetMesh(
        name, GetRenderOption().grassAndTreeSway ? MeshLighting::Sway : MeshLighting::Smooth, profile);
}

// The number is not padded here, while the LOD name pads it to two digits: kind 1 gives
// "NormalTree1.V3S" and "tree01_lod_fr.V3S". Loading and releasing both build their names through
// these two functions, so that a mesh is given back under the name it was taken by.
std::string TreeName(int kind)
{
    return Format("NormalTree%d.V3S", kind);
}

std::string TreeLODName(int kind)
{
    return Format("tree%02d_lod_fr.V3S", kind);
}
} // namespace

// The shared state is static and outlives a layer, so it is set again here rather than left to its
// initialisers. The view ranges are cleared too and hold nothing useful until Create picks a row.
CSceneLayer::CSceneLayer()
{
    s_instance = this;
    ZoneName = kStartZone;
    IsCharSelectZone = false;
    SceneMode = kNoWorld;
    HourOfDay = 0;
    HourStep = 0;
    InsideInnerHouse = false;
    InnerHouse = nullptr;
    ShadowTextureSize = 256;
    ScreenFlashColor = 0;
    SceneLight = MakeSceneLight();
    NightLightSwitch = true;
    NightLight = true;
    ShadowDistance = 800;
    PlayerHealthRatio = 1;
    HeartbeatPlaying = false;
    GetViewRanges() = {};
}

CSceneLayer::~CSceneLayer()
{
    // Both loaders are stopped before anything is taken apart, though the objects themselves are
    // freed only further down.
    if (m_resourceLoader)
        m_resourceLoader->Stop();
    if (m_backgroundLoader)
        m_backgroundLoader->Stop();

    // What holds meshes, octrees or device objects goes before the caches and the device.
    CCharacterMgr::DestroyInstance();
    CY3DCharacterModel::ReleaseAll();
    CTerrain::DestroyInstance();
    CInstanceList::DestroyInstance();
    CCollision::DestroyInstance();
    InsideInnerHouse = false;
    InnerHouse = nullptr;

    // The registry was built on a reference to the factory, so it releases its resources and goes
    // before the factory does.
    m_resourceLoader.reset();
    if (m_registry)
        m_registry->ReleaseAll();
    m_registry.reset();
    m_factory.reset();

    CMapStorage::DestroyInstance();
    // Gives the trees back by name while the mesh cache still has them, and clears the static
    // pointers that would otherwise dangle after the cache is emptied.
    ReleaseTreeMeshes();
    CMeshCache::GetInstance().Clear();
    CGemCache::DestroyInstance();
    GetGemScene() = {};

    // These textures are static members, which no destructor of the layer frees, so they are let
    // go by hand while the device is still open. ReleaseTreeMeshes unloads the grass only when
    // plants are switched on; here it goes in either case.
    GrassTexture.Unload();
    LODGrassTexture.Unload();
    GrassRangeTexture.Unload();
    CloudTexture.Unload();
    WaterTextures = {};
    m_cameraScript.reset();
    m_seasonalEffects.reset();
    m_postEffect.reset();
    m_snow.Release();
    m_rain.Release();
    // The music manager was handed a plain pointer to the region effects, so it goes first. The
    // region effects in turn were built on the effect manager, which is released after them.
    CBgmMgr::DestroyInstance();
    m_regionEffects.reset();
    CAmbienceMgr::DestroyInstance();
    CEventMusic::DestroyInstance();
    CWeather::DestroyInstance();
    CImposterCache::Destroy();

    GetEffectMgr().Release();
    CEffectScriptCache::DestroyInstance();
    m_bufferPool.reset();
    m_backgroundLoader.reset();
    ReflectionCube = {};
    m_cubeRenderer.reset();
    // A layer constructed later has already put itself here, and the end of an older one must not
    // clear that.
    if (s_instance == this)
        s_instance = nullptr;
}

CCameraScript* CSceneLayer::GetCameraScript()
{
    return s_instance ? s_instance->m_cameraScript.get() : nullptr;
}

CPostEffect* CSceneLayer::GetPostEffect()
{
    return s_instance ? s_instance->m_postEffect.get() : nullptr;
}

// Run again, this keeps the factory, the registry and the resource loader but replaces the
// background loader, the buffer pool and the effect script cache, of which the last two are tied
// to the device.
void CSceneLayer::CreateLoaders()
{
    m_bufferPool.reset();
    m_backgroundLoader.reset();

    if (!m_factory)
    {
        m_factory = std::make_unique<CResourceFactory>();
        m_factory->Init();
        // The kind is registered before the registry is built on the factory, so that the registry
        // can ask for octrees from its first use.
        m_factory->Register<COctreeResource>(ResourceKind::Octree);
    }
    if (!m_registry)
    {
        m_registry = std::make_unique<CResourceRegistry>(*m_factory);
        m_registry->Init();
    }
    if (!m_resourceLoader)
    {
        m_resourceLoader = std::make_unique<CResourceLoader>();
        m_resourceLoader->Start();
    }

    m_backgroundLoader = std::make_unique<CBackgroundLoader>();
    m_backgroundLoader->Start();
    m_bufferPool = std::make_unique<CBufferPool>(BaseGraphicsLayer::GetDevice());
    m_bufferPool->Prewarm();
    // A new cache takes the place of any earlier one, so effect scripts have to be preloaded after
    // this call, as Create does.
    CEffectScriptCache::DestroyInstance();
    CEffectScriptCache::GetInstance().SetDevice(BaseGraphicsLayer::GetDevice());
}

void CSceneLayer::Create(std::string_view installFolder, EsfFiles effectScripts)
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    const RenderOption& options = GetRenderOption();

    SetViewRanges(options.viewRange);
    // Kept before the first LoadZone, which computes each zone's object range from it.
    m_baseObjectRange = GetViewRanges().ObjectRange;
    CreateLoaders();

    // The paths come before the terrain, the weather and the zone load, since the zone's folders
    // are all built from the install folder.
    SetDataPaths(installFolder);
    ShadowTextureSize = 256;

    CTerrain& terrain = CTerrain::GetInstance();
    terrain.Init(options.terrainGridSize, CMapStorage::GetInstance());
    GetGemScene().groundHeight = [](const CVector3& position) { return CTerrain::GetInstance().GetHeight(position); };

    // A weather made here reads the table at the path just set as it is constructed.
    const bool weatherReadTable = !CWeather::HasInstance();
    // GetInstance makes the weather when there is none, which is why its existence is asked about
    // beforehand.
    CWeather& weather = CWeather::GetInstance();
    if (!weatherReadTable)
        weather.LoadColorTable();
    weather.LoadKindList();

    GetEffectMgr().SetDevice(device);
    CEffectScriptCache::GetInstance().PreloadEsfInfo(std::move(effectScripts));

    // LoadZone looks up the zone's info by ZoneName and not by its argument, so the two must
    // already agree when it is called.
    ZoneName = kStartZone;
    LoadZone(ZoneName);

    weather.CreateSky();
    CCharacterMgr::GetInstance().Init();
    CCharacterMgr::GetInstance().SetTerrain(&terrain);

    if (!m_cameraScript)
    {
        m_cameraScript = std::make_unique<CCameraScript>();
        m_cameraScript->Load(kCameraScriptFile);
    }
    if (SeasonalSwitch)
        m_seasonalEffects = std::make_unique<CSeasonalEffects>(StartsScriptEffects(GetEffectMgr()));
    CreateEmitters();

    m_postEffect = std::make_unique<CPostEffect>();
    m_postEffect->SetEnabled(options.UsesPostEffect());
    m_postEffect->CreateFilters(device);

    CAmbienceMgr::GetInstance().Create();
    CBgmMgr::GetInstance().Create();
    // The layer keeps ownership, and the music manager only borrows the pointer.
    m_regionEffects = std::make_unique<CScriptRegionEffects>(GetEffectMgr());
    CBgmMgr::GetInstance().SetRegionEffects(m_regionEffects.get());
    // Destroying and fetching again leaves a newly made instance, whatever was there before; the
    // second call is made only for that effect.
    CEventMusic::DestroyInstance();
    CEventMusic::GetInstance();
    CImposterCache::Create();

    // The renderer and the cube are kept together or not at all: both are held in locals until
    // each has been made, so a failure of either leaves both members as they were. The cube takes
    // the back buffer's format and has a single mip level.
    if (options.waterReflections && !m_cubeRenderer)
    {
        const D3DFORMAT format = BaseGraphicsLayer::GetPresentParameters().BackBufferFormat;
        auto renderer = std::make_unique<CCubeRenderer>();
        ComPtr<IDirect3DCubeTexture8> cube;
        if (renderer->Create(device, kReflectionEdge, D3DFMT_D16) &&
            SUCCEEDED(device->CreateCubeTexture(kReflectionEdge, 1, D3DUSAGE_RENDERTARGET, format, D3DPOOL_DEFAULT,
                                                cube.Put())))
        {
            m_cubeRenderer = std::move(renderer);
            ReflectionCube = std::move(cube);
        }
    }
}

void CSceneLayer::CreateEmitters()
{
    // The translation of the inverse view matrix is the camera's position in the world. Both boxes
    // are centred on it and reach 2000 units above it; by their fall alone, snow would need 1000
    // updates to come down to the camera's height and rain 50.
    const CVector3 camera = CViewCamera::GetInstance().GetInverseViewMatrix().GetTranslation();
    constexpr float kTopAboveCamera = 2000;
    constexpr CVector3 kSpread{1, -0.5f, 1};
    constexpr size_t kSnowFlakes = 100;
    constexpr size_t kRainDrops = 120;
    constexpr float kSnowHalfSide = 800;
    constexpr float kRainHalfSide = 1000;
    // What each update moves a flake or a drop by.
    constexpr CVector3 kSnowFall{0, -2, 0};
    constexpr CVector3 kRainFall{0, -40, 0};

    m_snow.SetMotion(kSnowFall, kSpread, "snow.dds");
    m_snow.Create(kSnowFlakes, {camera, kSnowHalfSide, kSnowHalfSide, camera.y + kTopAboveCamera});
    m_rain.SetMotion(kRainFall, kSpread, "RainPar.dds");
    m_rain.Create(kRainDrops, {camera, kRainHalfSide, kRainHalfSide, camera.y + kTopAboveCamera});
}

void CSceneLayer::LoadZone(std::string_view zoneName, std::string_view weatherTableName)
{
    // The call is repeated once for each settling frame, as is the collision's Disable below. The
    // registry does not exist before CreateLoaders.
    if (m_registry)
    {
        for (int frame = 0; frame < kSettlingFrames; ++frame)
            m_registry->BeginSyncLoad(ResourceKind::Octree);
    }
    for (int frame = 0; frame < kSettlingFrames; ++frame)
        CCollision::GetInstance().Disable();

    IsCharSelectZone = zoneName == kStartZone;

    // A reference to the shared paths, so the folders that SetZoneFolders writes further down are
    // the ones used at the end of this method.
    const DataPaths& paths = GetDataPaths();
    const std::optional<ZoneInfo> info = ReadZoneInfo(paths.RootPath, ZoneName);
    ApplyZoneInfo(info);
    // A folder zone of 0 means that the zone has folders of its own and yields an empty name; 7
    // yields "Zone7".
    const std::string folderZone = info && info->folderZone != 0 ? Format("Zone%d", info->folderZone) : "";
    SetZoneFolders(zoneName, folderZone, weatherTableName);

    // The doubling is taken from the start-up value, so that it neither grows with each load nor outlives the zone.
    const bool isWideZone = folderZone.empty() && zoneName.find("Zone8") != std::string_view::npos;
    // With a start-up range of 10000, "Zone8" gets 20000 and the next ordinary zone 10000 again. A
    // zone that borrows another's folders is not widened.
    GetViewRanges().ObjectRange = isWideZone ? 2 * m_baseObjectRange : m_baseObjectRange;

    // Only now does the colour table's path belong to the new zone, so the weather is read after
    // SetZoneFolders.
    CWeather& weather = CWeather::GetInstance();
    weather.LoadColorTable();
    weather.LoadKindList();

    LoadZoneTextures();
    // Slot 0 stands for all the trees. While they are loaded they are kept, so a change of zone
    // must release them first to get those of the new folder.
    if (!TreeMeshes[0])
        LoadTrees();

    // Read now, made when water is first drawn: a scene before the world, or a zone without water, makes none.
    SetTextureFolder(paths.NatureObjectTexturePath);
    // Reads "water0000.dds" to "water0062.dds". The texture folder had to be set again because
    // LoadTrees points it at the object textures.
    for (size_t frame = 0; frame < WaterTextures.size(); ++frame)
        WaterTextures[frame].Read(Format("water%04d.dds", static_cast<int>(frame)));
}

// The frame indexes the array directly, so it must be from 0 to 62.
IDirect3DTexture8* CSceneLayer::GetWaterTexture(int frame)
{
    // Every frame at once, so that the animation which follows makes no texture.
    for (CTexture& texture : WaterTextures)
        texture.MakeRead();
    return WaterTextures[static_cast<size_t>(frame)].GetTexture();
}

void CSceneLayer::LoadZoneTextures()
{
    const DataPaths& paths = GetDataPaths();
    const RenderOption& options = GetRenderOption();

    SetTextureFolder(paths.TerrainTexturePath);
    // Loaded outright, unlike the textures below, which are only read for now.
    DetailTexture.Load("detail.dds");

    // Read now, made when they are first drawn: the scenes before the character select draw neither plants nor sky.
    SetTextureFolder(paths.NatureObjectTexturePath);
    // Grass that is already made is kept; on a change of zone ReleaseTreeMeshes has unloaded it
    // first, so that the new zone's is read.
    if (options.plants && !GrassTexture.GetTexture())
        GrassTexture.Read("grass.dds");
    if (options.sectorGrassTextures)
    {
        LODGrassTexture.Read("LODGrass.dds");
        GrassRangeTexture.Read("GrassRange.dds");
    }
    CloudTexture.Read("Clouds.dds");
}

// Needs the folders of SetZoneFolders. The meshes come from the zone's nature folder, but the
// texture folder is set to the general object textures and stays so afterwards.
void CSceneLayer::LoadTrees()
{
    const DataPaths& paths = GetDataPaths();
    SetTextureFolder(paths.ObjectTexturePath);
    CMeshCache::GetInstance().SetFolder(paths.NatureObjectPath);
    for (size_t slot = 0; slot < TreeMeshes.size(); ++slot)
    {
        // Files are numbered from 1: slot 0 holds kind 1 and slot 29 kind 30.
        const int kind = static_cast<int>(slot) + 1;
        // The tree field tests a character's sight against the near trees' upright profiles.
        TreeMeshes[slot] = TakeTree(TreeName(kind), MeshProfile::Upright);
        TreeLODMeshes[slot] = TakeTree(TreeLODName(kind), MeshProfile::None);
    }
}

// The terrain was initialised on the map storage, so it is unloaded before the storage is emptied.
void CSceneLayer::UnloadZone()
{
    CTerrain::GetInstance().Unload();
    if (m_backgroundLoader)
        m_backgroundLoader->Stop();
    CMapStorage::GetInstance().Destroy();
    // Meshes that nobody holds are gone already. The placed instances outlast the zone and keep theirs: emptying the
    // cache here would leave them pointing at freed meshes.

    const DataPaths& paths = GetDataPaths();
    // The paths still name the zone being left, so the purge has to come before LoadZone writes
    // the new ones.
    CTextureCache& textures = CTextureCache::GetInstance();
    for (const std::string* folder : {&paths.ObjectTexturePath, &paths.TerrainTexturePath, &paths.LightmapTexturePath,
                                      &paths.UnShadowWideTexturePath, &paths.WideTexturePath})
    {
        textures.PurgeFolder(*folder);
    }
}

// The order matters. The old trees go first, or LoadZone would keep them; the unload purges by the
// old paths, which LoadZone then overwrites; the map file is loaded into the emptied storage last.
void CSceneLayer::ChangeZone(bool scrambled, std::string_view mapFile, std::string_view zoneName,
                             const CVector3& boundsMin, const CVector3& boundsMax)
{
    ZoneName = zoneName;
    ReleaseTreeMeshes();
    UnloadZone();
    LoadZone(zoneName);

    CMapStorage& storage = CMapStorage::GetInstance();
    if (scrambled)
        storage.LoadScrambled(mapFile);
    else
        storage.Load(mapFile);
    CWeather::GetInstance().ResetSky();
    // Set after LoadZone, whose zone info may bring bounds of its own: the caller's are the ones
    // that hold.
    CCollision::GetInstance().SetBounds(boundsMin, boundsMax);
}

void CSceneLayer::ReleaseTreeMeshes()
{
    DetailTexture.Unload();
    if (GetRenderOption().plants)
        GrassTexture.Unload();
    // With slot 0 empty there is nothing to give back, so a second call, such as the destructor's,
    // releases no mesh twice.
    if (!TreeMeshes[0])
        return;

    CMeshCache& meshes = CMeshCache::GetInstance();
    for (size_t slot = 0; slot < TreeMeshes.size(); ++slot)
    {
        const int kind = static_cast<int>(slot) + 1;
        meshes.ReleaseMesh(TreeName(kind));
        meshes.ReleaseMesh(TreeLODName(kind));
    }
    // Clearing the slots is what makes the next LoadZone load trees again.
    TreeMeshes = {};
    TreeLODMeshes = {};
}
