#pragma once

#include "client/engine/character/manager/CharacterEntry.h"
#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/graphics/scene/ViewCamera.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/weather/Precipitation.h"
#include "common/base/math/Matrix.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

/// The sound that beats while the character's health is low.
constexpr char kHeartbeatSound[] = "heart.wav";

class CBackgroundLoader;
class CBufferPool;
class CCameraScript;
class CCubeRenderer;
class CEffectScript;
class CHouseObject;
class CMeshObject;
class CPostEffect;
class CResourceFactory;
class CResourceLoader;
class CResourceRegistry;
class CScriptRegionEffects;
class CSeasonalEffects;
class CTerrainSector;
class CY3DGeneralChrModel;

/// The root of the 3D world: it owns the loaders, the shared zone textures and trees and the frame's passes, loads and
/// changes zones, and is the game code's way into the terrain, the placed objects and picking.
///
/// One exists for the run, made after the device and the view camera and destroyed before them. Per frame: `Update`,
/// then `RenderReflection` and `Render` inside the device's scene. Zone changes go between frames. Main thread only.
///
/// The world objects themselves (terrain, map storage, weather, collision, instances) are single instances of their
/// own classes, which the layer fills and empties; the static members below are state that they share.
class CSceneLayer
{
public:
    // What a frame of the game world is.
    enum Mode
    {
        kNoWorld = 0,
        kGameWorld = 1,
        kCharacterSelect = 2,
    };

    /// Sets the shared state to its start values; makes nothing.
    CSceneLayer();
    virtual ~CSceneLayer();

    CSceneLayer(const CSceneLayer&) = delete;
    CSceneLayer& operator=(const CSceneLayer&) = delete;

    /// Null unless a layer exists.
    static CSceneLayer* GetInstance() { return s_instance; }

    /// Makes the loaders and the world's machinery on the open device and loads the character-select zone's
    /// folders. The render options must have been read. Called once, with the effect scripts read ahead or none.
    void Create(std::string_view installFolder, EsfFiles effectScripts = {});

    /// `ticks` are the fractional ticks of the 35-per-second timer since the previous frame.
    void Update(float ticks);
    void Render();
    /// Renews the water's reflection cube; nothing unless water reflections are on.
    void RenderReflection();

    /// Folders, textures, trees, weather tables and ".info" values of a zone; the map file is `ChangeZone`'s. Without
    /// a weather table name the zone's own is used.
    void LoadZone(std::string_view zoneName, std::string_view weatherTableName = {});
    void UnloadZone();
    /// Leaves the current zone for another, with its map file and the bounds that the body may not leave.
    void ChangeZone(bool scrambled, std::string_view mapFile, std::string_view zoneName, const CVector3& boundsMin,
                    const CVector3& boundsMax);
    /// Gives back the zone's trees, detail texture and grass texture.
    void ReleaseTreeMeshes();

    bool SeasonalSwitch = true;
    float LagThreshold = 10;
    int LagCount = 0;
    /// So many lagging frames in a row raise `LagThreshold`.
    int LagLimit = 5;

    // The layer's own objects; each is null before `Create`.
    static CCameraScript* GetCameraScript();
    static CPostEffect* GetPostEffect();

    /// What the terrain follows: in the game world the camera script's eye while one plays, else as below.
    static CVector3 GetViewerPosition();
    /// The own character in the game world; the camera anywhere else, or without characters.
    static CVector3 GetPlayerPosition();

    /// Whether something at that position gets `SceneLight` as its light 1.
    static bool IsInNightLight(const CVector3& position)
    {
        constexpr float kMargin = 100;
        const CVector3 light{SceneLight.Position.x, SceneLight.Position.y, SceneLight.Position.z};
        return NightLight && Vec3Distance(position, light) < SceneLight.Range + kMargin;
    }

    // Services for the game code.

    /// Places a mesh of the instance folder; the id is never given out again.
    static int AddInstanceObject(std::string_view meshName, const CVector3& position, float yaw);
    static void DeleteInstanceObject(int id);
    /// -1 when none was drawn near the point.
    static int FindInstanceObject(int x, int y);
    static void TurnInstanceObject(int id, float yaw);

    static void AddHouse(const CVector3& position, std::string_view outsideMesh, std::string_view mediumMesh = {},
                         std::string_view insideMesh = {}, std::string_view spareName = {});
    static void RemoveHouse(const CVector3& position, std::string_view outsideMesh);
    /// Whether a house of the loaded sectors is between the points; one without rooms that holds `exceptHolderOf`, when
    /// given, as a building holds what stands on it, does not count.
    static bool IsSegmentBlocked(const CVector3& from, const CVector3& to, const CVector3* exceptHolderOf = nullptr);
    /// Makes the next frame move the terrain window and divide the ground anew.
    static void ResetTerrainCells();

    // Characters, through the character manager; an unknown model does nothing and answers a neutral value.

    /// The new model, or null. `slotIndex` -1 appends; an index inside the list replaces that entry and gives its old
    /// model in `oldModel`, which the caller then owns.
    static CY3DGeneralChrModel* AddCharacter(const char* descriptionName, const char* faceOutfit,
                                             const char* hairOutfit, int slotIndex = -1,
                                             CY3DGeneralChrModel** oldModel = nullptr, bool siege = false,
                                             int siegeIndex = -1, const CVector3& position = {});
    /// Puts a new model into the old one's entry, at `position` when one is given; the old model is the caller's.
    static CY3DGeneralChrModel* ReplaceCharacterModel(CY3DGeneralChrModel* oldModel, const char* descriptionName,
                                                      const CVector3* position = nullptr);
    /// An entry without a model is refused.
    static void AddCharacterEntry(const CharacterEntry& entry, bool front = false);
    static void DeleteCharacter(CY3DGeneralChrModel* model);
    /// A default entry when the model has none.
    static CharacterEntry GetCharacterEntry(CY3DGeneralChrModel* model);
    static void SetCharacterEntry(const CharacterEntry& entry);
    /// 4 when the model has no entry.
    static int GetCharacterContactState(CY3DGeneralChrModel* model);
    /// Reads and clears the counter of one `CharacterEvent` bit.
    static int TakeCharacterEventCount(CY3DGeneralChrModel* model, uint32_t eventBit);
    static void AddCharacterCountdown(CY3DGeneralChrModel* model, int frames);
    static void SetCharacterLight(CY3DGeneralChrModel* model, const CVector3& position, uint32_t rgb, float range,
                                  int frames);
    static void SetCharacterMove(CY3DGeneralChrModel* model, const CVector3& velocity, float acceleration);
    static void SetCharacterShake(CY3DGeneralChrModel* model, int frames, const CVector3& offset);
    static void SetCharacterTarget(CY3DGeneralChrModel* model, int32_t kind, const CVector3& vector);
    static void SetCharacterMoving(CY3DGeneralChrModel* model, bool moving);
    static void SetCharacterBlocksOthers(CY3DGeneralChrModel* model, bool blocks);
    static void SetCharacterGravity(CY3DGeneralChrModel* model, bool gravity);
    static void SetCharacterMoveMode(CY3DGeneralChrModel* model, MoveMode mode);

    /// The world's effect manager takes each of these over. Returns the element effect's id.
    static int AddEffectObject(CEffectObjectPool::Handle object);
    /// Null when the manager refuses it.
    static CEffectScript* AddWorldEffect(std::unique_ptr<CEffectScript> script);
    static CEffectScript* AddScriptEffect(std::unique_ptr<CEffectScript> script);

    // Picking.

    /// Sets `PickOrigin` and `PickDirection` for a point of the screen.
    static void MakePickRay(int x, int y, int screenWidth, int screenHeight);
    /// The sector whose ground square at height 0 the pick ray crosses, or null.
    static CTerrainSector* PickSector();
    /// What callers read as "nothing under the point".
    static constexpr CVector3 kNoPosition{-1.0e9f, -1.0e11f, -1.0e8f};
    /// The ground, or the house floor nearest the own character's height, under the point; `kNoPosition` for none.
    static CVector3 PickPosition(int x, int y);
    /// Also makes the pick ray. Of the characters shown within (1 - d / 10000) x 50 pixels of the point, d being their
    /// distance from the camera, the last in the list and not the nearest; null for none. The pixels are measured from
    /// a point 100 units above the feet, and for a figure built less than half that tall, such as a wolf, from its
    /// middle too. `yielding`, the player's own figure, is picked only where no other is: standing beside a foe, it
    /// would otherwise take the click on the foe.
    static CY3DGeneralChrModel* PickCharacter(int x, int y, const CY3DGeneralChrModel* yielding = nullptr);
    /// The view from the origin toward a face of a cube map; `direction` is the face's.
    static CMatrix GetCubeFaceView(int face, CVector3& direction);

    static inline CVector3 PickOrigin;
    static inline CVector3 PickDirection; ///< Not normalised.

    // Shared state.

    static inline std::string ZoneName = "Zone15";
    static inline bool IsCharSelectZone = false;
    static inline int SceneMode = kNoWorld;
    static inline float HourOfDay = 0;
    static inline float HourStep = 0;

    static inline bool InsideInnerHouse = false;
    static inline CHouseObject* InnerHouse = nullptr;

    static inline int ShadowTextureSize = 256;
    static inline D3DCOLOR ScreenFlashColor = 0;
    static inline D3DLIGHT8 SceneLight{};
    /// The night light around the player, which a chat command turns off; every change of screens turns it back on.
    static inline bool NightLightSwitch = true;
    static inline bool NightLight = true;
    static inline float ShadowDistance = 800;
    /// The own character's hit points over their maximum.
    static inline float PlayerHealthRatio = 1;
    static inline bool HeartbeatPlaying = false;

    static inline CTexture DetailTexture;
    static inline CTexture GrassTexture;
    static inline CTexture LODGrassTexture;
    static inline CTexture GrassRangeTexture;
    static inline CTexture CloudTexture;
    static inline std::array<CTexture, 63> WaterTextures;
    /// The texture of that frame of the water's animation, made with all the others at the first call after they
    /// were read.
    static IDirect3DTexture8* GetWaterTexture(int frame);
    /// Slot 0 of `TreeMeshes` is null while the trees are not loaded.
    static inline std::array<CMeshObject*, 30> TreeMeshes{};
    static inline std::array<CMeshObject*, 30> TreeLODMeshes{};
    static inline ComPtr<IDirect3DCubeTexture8> ReflectionCube;

private:
    void CreateLoaders();
    void CreateEmitters();
    void UpdatePerTick(int ticks);
    void UpdateHeartbeat();
    void RenderScreenFlash() const;
    void LoadZoneTextures();
    void LoadTrees();

    static inline CSceneLayer* s_instance = nullptr;

    std::unique_ptr<CResourceFactory> m_factory;
    std::unique_ptr<CResourceRegistry> m_registry;
    std::unique_ptr<CResourceLoader> m_resourceLoader;
    std::unique_ptr<CBackgroundLoader> m_backgroundLoader;
    std::unique_ptr<CBufferPool> m_bufferPool;
    std::unique_ptr<CCameraScript> m_cameraScript;
    std::unique_ptr<CSeasonalEffects> m_seasonalEffects;
    std::unique_ptr<CPostEffect> m_postEffect;
    std::unique_ptr<CCubeRenderer> m_cubeRenderer;
    std::unique_ptr<CScriptRegionEffects> m_regionEffects;
    CPrecipitation m_snow;
    CPrecipitation m_rain;
    /// Of `Create`, which each zone's doubling starts from.
    float m_baseObjectRange = 0;
};
