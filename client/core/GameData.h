#pragma once

// The game state: what the game keeps across scenes, from the login to the shutdown.

#include "client/core/format/ClientOptions.h"
#include "client/core/GameDataParts.h"
#include "client/gamedata/status/CharStatus.h"

#include <memory>
#include <string>
#include <vector>

class CEffectScript;
class CGameProcess;
class CGameStatusHost;
class CSceneLayer;
class CTexture;
struct IDirect3DDevice8;
struct IDirect3DSurface8;

/// The one game-state object. The application makes it once the text table has loaded and destroys it at shutdown;
/// every part of the client reaches it through `GetGameData()`. Main thread only.
///
/// Its values are grouped by topic into plain structs that handlers and windows read and write directly; the
/// operations below are the rules that several of them share. It owns the scene layer and the game process, the item
/// held on the cursor, the ground items and the three interface textures; the effect pointers only borrow what the
/// effect manager and the scene layer own, and are checked against them before each use.
class CGameData
{
public:
    /// Installs itself as the game state when none is installed, and with it the status model's host and the
    /// message boxes' hooks.
    CGameData();
    /// Closes the message boxes, which may point into it, and uninstalls itself.
    ~CGameData();
    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;

    // The owned objects.

    CSceneLayer* GetSceneLayer() const { return m_sceneLayer.get(); }
    void SetSceneLayer(std::unique_ptr<CSceneLayer> layer);
    /// Null while there is none.
    CGameProcess* GetGameProcess() const { return m_gameProcess.get(); }
    /// Stores the nation, sends the nation choice while the account has none, makes the game process unless there is
    /// one, and has the in-game scene build its windows unless this is a re-entry. 1 when a game process exists.
    int CreateGameProcess(int32_t nation);
    /// Closes every message box first, since questions point into the process.
    void DestroyGameProcess();

    // Scenes.

    /// The first character slot in use loads the character-select world; with none, the nation choice.
    void EnterCharacterSelect();
    /// Closes the game link, waits, logs in again on the authentication server and marks the re-entry.
    void ReturnToCharacterSelect();
    /// Leaves the world's windows, lists and sounds as a new entry expects them.
    void ClearWorldState();

    // Per frame and per game tick.

    /// One pass over the countdowns; `ticks` of the 500-a-second game timer, at least 1.
    void UpdateCountdowns(float ticks);
    void UpdateBlink();
    /// Runs the interface's script effects and sends the requests that wait for their trigger points.
    void UpdateEffects();
    /// The graft request, with the protection item when one is to be used; false, with text 823 and the status
    /// reset, when that item is gone.
    bool SendGraftRequest();
    /// Once a second in the world: the own status effects' seconds.
    void TickEnchantTimers();

    // Countdown starters; 0 stops each.

    void StartLogoutCountdown(int32_t milliseconds);
    /// 3000 ms for any positive time above user level 1; saves the window layout when not 0.
    void StartQuitCountdown(int32_t milliseconds);
    /// As the quit countdown; raises the return flag when not 0.
    void StartCharSelectCountdown(int32_t milliseconds);
    /// A running countdown keeps its time. Stopping clears the item.
    void StartDelayedItemUse(int32_t milliseconds);
    void StartDelayedItemUseAlt(int32_t milliseconds);
    void StartNoticeCountdown(int32_t milliseconds);
    void StartAuthorizePanelCountdown(int32_t milliseconds, int32_t value);
    /// Whatever was running.
    void StartRespawnCountdown(int32_t milliseconds);
    void StartTipCountdown(int32_t interval);

    // The cursor and the world's input.

    /// Returns the item that was held before, for the caller to keep or to drop. Plays the click with `withSound` and
    /// an item given.
    SlotPtr SetPickedItem(SlotPtr item, bool withSound);
    CSlotItem* GetPickedItem() const { return m_pickedItem.get(); }
    SlotPtr TakePickedItem() { return std::move(m_pickedItem); }
    void SetWorldInputFlag(int32_t flag) { input.worldInput = flag; }
    int32_t GetWorldInputFlag() const { return input.worldInput; }
    void SetControllable(int32_t flag) { input.controllable = flag; }
    int32_t IsControllable() const { return input.controllable; }
    void SetCallbackValue(int32_t value) { m_callbackValue = value; }
    int32_t GetCallbackValue() const { return m_callbackValue; }

    // Options.

    /// True when the file held a whole record; otherwise the defaults are applied and written back.
    bool LoadOptions(const std::string& path);
    /// The record is taken in either case; true when the whole file was written.
    bool SaveOptions(const std::string& path, const ClientOptions& record);
    const ClientOptions& GetOptions() const { return m_options; }
    const EffectSwitches& GetEffectSwitches() const { return m_effectSwitches; }
    const StatusEffectSwitches& GetStatusEffectSwitches() const { return m_statusEffectSwitches; }
    /// The lines of "Tip.dat" under the data folder.
    void LoadTips(const std::string& installFolder);
    void FreeTips();
    const std::vector<std::string>& GetTips() const { return m_tips; }

    // Interface drawing and sounds.

    void DrawSoftwareCursor(IDirect3DDevice8* device, int16_t x, int16_t y, int kind, uint8_t alpha);
    void DrawStackCount(IDirect3DDevice8* device, int16_t x, int16_t y, int number);
    /// `colour`'s low byte is the alpha.
    void DrawNumberSprite(IDirect3DDevice8* device, int16_t x, int16_t y, uint32_t colour, int line, int number,
                          float scale);
    void DrawClassUpgradeStats(IDirect3DDevice8* device);
    /// As an RGB JPEG of quality 75; false on any failure.
    static bool SaveSurfaceAsJpeg(const std::string& path, IDirect3DSurface8* surface);
    void PlayClickSound();
    void LoadMarkEffects();
    void ShowCompletionEffect();

    // The world's services; see their topics.

    void InstallCharacterCallbacks();
    /// Unless the list holds the same key; nothing for an identifier without a prototype.
    void AddFieldItem(const FieldItemRecord& record);
    /// Deletes its scene instance too.
    void RemoveFieldItem(uint32_t firstKey, uint32_t secondKey);
    void ClearFieldItems();
    /// Null when no ground item shows through that instance.
    const FieldItem* FindFieldItemByObject(int32_t instanceId) const;
    const FieldItem* FindFieldItemById(int32_t instanceId) const { return FindFieldItemByObject(instanceId); }
    const std::vector<FieldItem>& GetFieldItems() const { return m_fieldItems; }
    void CycleNameDisplayMode();
    /// The P key, every frame of the world: mounts or dismounts, at most once in two seconds.
    void ToggleRidingByKey();

    // Skills of the player's character (the skill-target rules of the world).

    void StartSkillCooldown(uint16_t grade, bool release);
    void ClearSkillCooldown(uint16_t skillId);
    void ApplySkillCooldownById(uint16_t skillId, int32_t milliseconds);
    bool IsSelectedSkillLinked() const;
    int32_t GetSelectedSkillTypeValue() const;
    /// The target kind that takes the first creature under the point whatever it is, and nothing when that is the
    /// player's own character: what the pointer points at.
    static constexpr int32_t kAnyCreatureTarget = 10000;
    /// The creature under the point that the target kind accepts within the range, or -1.
    int32_t PickSkillTarget(const CVector2& point, int32_t targetKind, float range);
    /// True while a party-target input is held; `target` is the chosen member, or -1.
    bool GetKeyedPartyTarget(int32_t* target);
    /// Packs the grade nibbles of the two weapon hands and two equipment slots.
    uint16_t GetEquipmentGradeMask() const;

    // Topics, read and written directly.

    CCharStatus status;
    GamePhase phase = GamePhase::None;
    AccountState account;
    CharacterSelectState characterSelect;
    OwnCharacterState own;
    InputState input;
    CursorState cursor;
    GameCountdowns countdowns;
    DelayedUse delayedUse;
    TimedPlayState playTime;
    RequestMarks requests;
    AnswerWords answers;
    PendingSubjects pending;
    InterfaceEffects effects;
    ItemServices services;
    WorldEntryState entry;
    BattleState battle;
    DisplayState display;
    TipState tips;
    MapPointData mapPoints;
    int32_t blink = 0;

private:
    void ApplyOptions(const ClientOptions& options);
    CTexture* GetInterfaceTexture(InterfaceTexture which);

    void InstallHooks();
    void RemoveHooks();

    std::unique_ptr<CGameStatusHost> m_statusHost;
    std::unique_ptr<CSceneLayer> m_sceneLayer;
    std::unique_ptr<CGameProcess> m_gameProcess;
    SlotPtr m_pickedItem;
    ClientOptions m_options;
    EffectSwitches m_effectSwitches;
    StatusEffectSwitches m_statusEffectSwitches;
    std::vector<std::string> m_tips;
    std::vector<FieldItem> m_fieldItems;
    std::array<std::unique_ptr<CTexture>, kInterfaceTextureCount> m_interfaceTextures;
    int32_t m_callbackValue = 0;
};

/// The installed game state; one must be installed.
CGameData& GetGameData();
/// Null while none is installed.
CGameData* FindGameData();
/// Null uninstalls. The application installs its own; a test may install another.
void SetGameData(CGameData* data);

/// The installed game state's game process, or null.
CGameProcess* GetGameProcess();

/// Text 450 + class for classes 1 to 24, else text 450.
const std::string& GetClassNameText(uint16_t classId);
