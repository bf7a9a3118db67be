#pragma once

#include "client/engine/character/manager/CharacterEntry.h"
#include "client/engine/character/render/CharacterShaders.h"
#include "client/engine/graphics/texture/Texture.h"
#include "client/engine/world/RenderTargetTexture.h"
#include "common/base/SingleInstance.h"

#include <memory>
#include <vector>

class CTerrain;

/// Every character that stands in the 3D scene, with what the scene keeps around each model: its events, moves,
/// light, shake and translucency. The first entry is the local player's character: the world follows it, the
/// collision never stops others on it, and the shadows and the night glow are centred on it.
///
/// The scene layer drives it each frame: `ClearModelEvents`, `UpdateEvents` once per elapsed step, `Update`; the
/// terrain pass calls `RenderModels`, the scene render the other passes. An operation on a model without an entry
/// does nothing and answers 0, false or null (4 from `GetContactState`). Main thread only.
class CCharacterMgr : public CSingleInstance<CCharacterMgr>
{
public:
    CCharacterMgr();
    ~CCharacterMgr();

    /// Starts the character library on the open device, loads the event sounds and makes the shaders. False when the
    /// library did not start.
    bool Init();
    /// Ends what `Init` made: the entries and their models, the shaders and the targets.
    void Release();
    void SetTerrain(CTerrain* terrain) { m_terrain = terrain; }

    /// The new model, or null when that description cannot be built. `slotIndex` -1 appends; an index inside the
    /// list replaces that entry and gives its model in `oldModel`, which the caller then owns. A siege object with a
    /// `siegeIndex` of 0 to 7 also places its house.
    CY3DGeneralChrModel* AddCharacter(const char* descriptionName, const char* faceOutfit, const char* hairOutfit,
                                      int slotIndex, CY3DGeneralChrModel** oldModel, bool siege, int siegeIndex,
                                      float x, float y, float z);
    /// A record of a model that has an entry moves it to the front, whatever `front` says. A record without a model
    /// is refused.
    void InsertEntry(const CharacterEntry& entry, bool front);
    /// Erases the entry, removes the siege house and destroys the model.
    void RemoveCharacter(CY3DGeneralChrModel* model);
    /// Puts a new model into the old model's entry; the old model is the caller's.
    CY3DGeneralChrModel* ReplaceModel(CY3DGeneralChrModel* oldModel, const char* descriptionName,
                                      const float* position);
    /// Whether a short fall from the entry's position lands on open ground.
    bool ProbeObjectBelow(int index);

    /// The counter of that event bit, which is then cleared.
    int GetEventCount(CY3DGeneralChrModel* model, uint32_t eventBit);
    void AddCountdown(CY3DGeneralChrModel* model, int frames);
    /// A point light of colour 0xRRGGBB for that many frames.
    void SetLight(CY3DGeneralChrModel* model, float x, float y, float z, uint32_t rgb, float range, int frames);
    void SetMove(CY3DGeneralChrModel* model, float vx, float vy, float vz, float acceleration);
    void SetShake(CY3DGeneralChrModel* model, int frames, float x, float y, float z);
    void SetTarget(CY3DGeneralChrModel* model, int32_t kind, const CVector3& vector);
    int GetContactState(CY3DGeneralChrModel* model) const;
    void SetMoving(CY3DGeneralChrModel* model, uint8_t moving);
    void SetBlocksOthers(CY3DGeneralChrModel* model, uint8_t blocks);
    void SetGravity(CY3DGeneralChrModel* model, uint8_t gravity);
    void SetMoveMode(CY3DGeneralChrModel* model, MoveMode mode);
    /// Leaves `entry` untouched when the model has none.
    void GetEntry(CharacterEntry& entry, CY3DGeneralChrModel* model) const;
    /// The model's entry to read without a copy; null without one. Valid until the list changes.
    const CharacterEntry* PeekEntry(const CY3DGeneralChrModel* model) const { return FindEntry(model); }
    void SetEntry(const CharacterEntry& entry);

    void ClearModelEvents();
    /// One events step and the ground snap; the argument is not used.
    void Update(int unused = -1);
    /// Animates every model and turns its events into bits, sounds, trails and jumps; moves every character.
    void UpdateEvents();
    void TickLights();

    void RenderModels(IDirect3DDevice8* device);
    void RenderShadows(IDirect3DDevice8* device);
    void RenderGroundProjection(IDirect3DDevice8* device);
    void RenderGlowPass(IDirect3DDevice8* device);

    /// Every entry has a model: the list changes only through the operations above.
    static const std::vector<CharacterEntry>& GetEntries() { return s_entries; }
    /// Null while the character-shadow option is off.
    static CRenderTargetTexture* GetShadowTarget() { return s_shadowTarget.get(); }

private:
    CharacterEntry* FindEntry(const CY3DGeneralChrModel* model);
    const CharacterEntry* FindEntry(const CY3DGeneralChrModel* model) const;
    void UpdateEntryEvents(CharacterEntry& entry);
    void PlayEventSound(CharacterEntry& entry, int argumentId);
    void MoveEntry(CharacterEntry& entry);
    void SetModelsVisibility();
    void DrawModel(IDirect3DDevice8* device, CharacterEntry& entry, bool isFirst);
    /// At night the nearest zone light of the sector at that position becomes light 0.
    void UseNearZoneLight(IDirect3DDevice8* device, const CVector3& position) const;

    CTerrain* m_terrain = nullptr;
    CCharacterShaders m_shaders;
    CTexture m_glowTexture;
    std::vector<CVector3> m_groundPoints;

    /// The position of each model's first entry in an open-addressed table (empty slots hold no model, at least half
    /// are empty), so that a look-up costs the same for many characters as for few; made again on the first look-up
    /// after the list changed.
    void IndexEntries();
    static void ForgetEntryIndex() { s_entryIndexValid = false; }
    static size_t IndexSlotOf(const CY3DGeneralChrModel* model);

    static inline std::vector<CharacterEntry> s_entries;
    static inline std::vector<std::pair<const CY3DGeneralChrModel*, size_t>> s_entryIndex;
    static inline size_t s_indexedEntries = 0;
    static inline int s_entryIndexBits = 0;
    static inline bool s_entryIndexValid = false;
    static inline std::unique_ptr<CRenderTargetTexture> s_shadowTarget;
};
