#pragma once

#include "client/game/control/ControlCamera.h"
#include "client/net/protocol/CombatPackets.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

class CCreatureManager;
class CDropShipControl;
class CEffectScript;
class CGameEffectScriptHost;
class CLongCastleWeaponControl;
class CLongSiegeWeaponControl;
class CPlayerControl;
class CShortCastleWeaponControl;
class CShortSiegeWeaponControl;
class TAVCreature;

/// A creature identifier that names no creature.
constexpr int32_t kNoCreature = -1;

/// The player's control object, one for the run: the six control modules (the player and five vehicles), the game
/// camera, the duel targets, the queued hits and the frame timers of the controls.
///
/// Whatever depends on what the player controls is handed to the module of the current mode. The object reaches the
/// game state and the network only through the control callbacks (ControlCallbacks.h). While it lives, the effect
/// scripts reach the camera and the creatures through it. Every operation tolerates a
/// missing controlled creature, model or character record by doing nothing. Main thread only.
class CCharacterControl
{
public:
    enum ControlMode : uint32_t
    {
        kPlayerMode = 0,
        kLongSiegeWeaponMode = 1,
        kShortSiegeWeaponMode = 2,
        kLongCastleWeaponMode = 3,
        kShortCastleWeaponMode = 4,
        kDropShipMode = 5,
    };

    /// Duel flags of a creature.
    enum DuelFlag : uint8_t
    {
        kDuelOpponent = 1,
        kPartyDuelOpponent = 2,
    };

    /// A hit that another creature deals, shown when the attacker's animation reaches it.
    struct HitRecord
    {
        int32_t attacker = kNoCreature;
        int32_t target = kNoCreature;
        int32_t kind = 0;
    };

    /// The aimed skill's timing.
    struct Aim
    {
        bool release = false; ///< The trigger went up while casting; the game process fires or ends the skill.
        uint32_t startTime = 0;
        std::array<int32_t, 2> counters{};
    };

    /// The orders that the player module carries out over frames.
    struct Orders
    {
        /// Written by the game process every frame from the current weapon; a left press takes it as the repeat.
        bool attackEnabled = true;
        /// 0 asks the game process for the ranged-weapon notice, which sets it again.
        bool attackRepeat = true;
        int32_t lastAttackTarget = kNoCreature;
        int32_t interactionTarget = kNoCreature;
        bool interactionRequest = false;
        int32_t hoverTarget = kNoCreature;
        /// The creature whose model lies under the pointer in mouse mode, whatever the selected skill may aim at: the
        /// hover target drops what the skill cannot reach, but a click on a model is a click on that character.
        int32_t pointedCreature = kNoCreature;
        bool follow = false;
        int32_t followTarget = kNoCreature;
        int32_t pickedGroundItem = -1;
        int32_t holdToRunCountdown = 0; ///< Milliseconds.
        int32_t keptAttackTarget = kNoCreature;
        bool keepAttacking = false;
        CVector3 destination;
        bool moving = false;
        bool attacking = false;
    };

    /// Set by the status recalculation.
    struct Status
    {
        int32_t value = 0;
        bool featureFlag = false;
        bool skillEffectTargetMode = false; ///< Toggled by a window button while the feature flag is set.
        float runSpeed = 0;                 ///< World units per second.
        float walkSpeed = 0;
        float selectedSkillRange = 0; ///< World units.
        int32_t enhancedHits = 0;     ///< Coming hits shown with the enhanced effects.
    };

    /// The administrators' and observers' free-flying camera. While it is on the player is frozen in place: the game
    /// process then only reports the position at the ticks of the send timer.
    struct FreeCamera
    {
        bool on = false;
        float speed = 100.0f;
        CVector3 position; ///< The controlled creature's, remembered when it was switched on.
        float direction = 0;
    };

    /// The selected skill while it waits to be launched or is being charged.
    struct SkillCharge
    {
        bool pending = false;
        int32_t stage = 0;  ///< The grade that the charge has reached, up to the skill's grade.
        int32_t time = 0;   ///< Milliseconds spent in the current stage.
        uint32_t start = 0; ///< `timeGetTime` when the stage began.
    };

    /// Which status-effect visuals show, per relation class.
    struct StatusEffectDisplay
    {
        std::array<uint8_t, 4> first{};
        std::array<uint8_t, 4> second{};
    };

    CCharacterControl();
    virtual ~CCharacterControl();

    CCharacterControl(const CCharacterControl&) = delete;
    CCharacterControl& operator=(const CCharacterControl&) = delete;

    /// Registers the frame timers; once, after they exist.
    void Init();

    /// Stores the mode, also one that no module has, then enters the new module.
    void SetControlMode(uint32_t mode);
    uint32_t GetControlMode() const { return m_mode; }

    /// Once per frame in the world. Held for 2000 ms after a mount switch.
    void Update(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y);
    /// The camera step of the current module. The siege weapons and the drop ship turn with the wheel.
    void UpdateCamera(int32_t dx, int32_t dy, int32_t wheel);
    /// The current module's attack when the controlled creature's animation reaches its hit; true when sent.
    bool ResolveAttack(uint16_t attackWord, uint8_t grade, uint8_t chargeLevel, uint8_t level, float yawOffset,
                       float strength, bool useArea, bool skipProtected);
    /// A skill or action used on a target by the current module. Always true.
    bool PlayAttackEffect(int32_t targetId, uint32_t skillWord, int32_t grade, int32_t chargeLevel, int32_t level,
                          bool skipProtectedPlayers, bool includeDead);
    /// By kind name: "LongSeigeWeapon", "ShortSiegeWeapon", "LongCastleWeapon", "ShortCastleWeapon", "DropShip".
    /// Null for any other name.
    TAVCreature* CreateSiegeObject(int32_t id, const char* name, float x, float y, float z, float direction,
                                   const char* kindName);
    /// Every module that steers `vehicle` lets go of it, before it is destroyed.
    void ForgetVehicle(const TAVCreature* vehicle);

    // Requests; each answers 0 without sending when its callback is not installed.
    int SendMove(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3& position);
    /// From `position`, facing `direction`, at the creatures in `targets`, at most ten.
    int SendAttack(const CVector3& position, float direction, const AttackRecord& attack,
                   std::span<const int32_t> targets);

    /// Ends continuous running, following, keeping attacking and the orders. Returns -1.
    int ClearTarget();
    /// The player asked to leave the world: the run, the fight and the approach under way end as `ClearTarget` ends
    /// them, so that what the player did before leaving does not stop the leave's count.
    void StandStill();
    /// Clears as `ClearTarget`, stops every countdown of the game state and asks to respawn.
    void RequestRespawn();
    /// From every module's update: the sit key and the respawn window.
    void UpdateSitAndRespawn(bool allowSit);
    /// Normalises `direction` and turns the controlled creature's model toward it.
    void TurnPlayerToward(CVector3& direction);
    /// Gives the NPCs of a castle its owning nation.
    void ApplyCampNationToNpcs(int32_t castleId, int32_t ignored);

    // Duel targets: the pending ones become active when the duel's start effect has finished.
    void AddDuelTarget(int32_t id, uint8_t flags);
    void CommitDuelTargets();
    /// The creature's target flags (`DuelFlag` bits) for the relation rules and the windows; 0 when none.
    uint8_t GetDuelFlags(int32_t id) const;
    void RemoveDuelTarget(int32_t id);
    void ClearDuelTargets();

    // Hits.
    void AddHitRecord(int32_t attacker, int32_t target, int32_t kind);
    void ShowPendingHits();
    /// When a hit makes its target flinch: a queued hit spares the motions of the lower body that it must not
    /// break and waits for the overlay's part group; a bow's hit of the player's own waits for the first overlay slot.
    enum class HitFlinch
    {
        UnlessItKeepsItsMotion,
        WhenTheFirstOverlayIsFree,
    };
    /// A hit on a creature in view: its flinch, a red light, the strike from the own creature and its sparks, the
    /// sound of `kind`.
    void ShowHitOnCreature(TAVCreature& target, int32_t kind, HitFlinch flinch = HitFlinch::UnlessItKeepsItsMotion);
    void ShowFollowUpHits();
    void PlayHitSound(uint16_t attackWord, const CVector3& position);
    /// 0 not attackable, 1 an NPC, 2 attackable.
    int GetAttackability(int32_t id, bool checkPlayers, bool ignorePeace);
    const std::vector<HitRecord>& GetHitRecords() const { return m_hitRecords; }

    /// Each frame: the creatures' levels of detail, fades and visuals.
    void UpdateAllCreatures(float frame);
    /// The frame of an NPC or monster: its event effects and its fade after death.
    void UpdateNonPlayerCreature(TAVCreature& creature, float frame);
    /// The frame of a creature other than the controlled one, by its kind.
    void UpdateOtherCreature(TAVCreature& creature, float frame);

    /// Between the mouse and the keyboard interface, along a camera path.
    void SwitchInterfaceMode();
    /// Settles the camera at once behind the controlled creature in the mouse interface.
    void PlaceCameraBehindPlayer();

    /// Looks every creature of the registry up once, which drops entries that have become empty.
    void TouchAllCreatures(int32_t ignoredA, int32_t ignoredB);

    CControlCamera& GetCamera() { return m_camera; }
    CPlayerControl& GetPlayerControl() { return *m_player; }
    CLongSiegeWeaponControl& GetLongSiegeWeaponControl() { return *m_longSiegeWeapon; }
    CShortSiegeWeaponControl& GetShortSiegeWeaponControl() { return *m_shortSiegeWeapon; }
    CLongCastleWeaponControl& GetLongCastleWeaponControl() { return *m_longCastleWeapon; }
    CShortCastleWeaponControl& GetShortCastleWeaponControl() { return *m_shortCastleWeapon; }
    CDropShipControl& GetDropShipControl() { return *m_dropShip; }

    int GetControlTimer() const { return m_controlTimer; }
    int GetSendTimer() const { return m_sendTimer; }

    Aim aim;
    Orders orders;
    Status status;
    FreeCamera freeCamera;
    SkillCharge charge;
    StatusEffectDisplay statusEffectDisplay;
    /// Set when a chain event plays the next grade of a chained skill.
    bool chainFlag = false;
    /// The shots that a multi-shot skill fires, its grade's hit count.
    int32_t projectileCount = 0;
    /// The view camera's reference point of the last creature pass, kept for the game process.
    CVector3 referencePoint;
    /// Set by the game process, read by the status code.
    bool processFlag = false;
    /// Runs until the duel starts; then the game state commits the duel targets and clears it.
    CEffectScript* pendingDuelEffect = nullptr;
    uint32_t lastSlideStepTime = 0;
    /// Where the view camera was in the last creature pass.
    CVector3 lastCameraPosition;
    bool keyboardInterface = false;
    bool cameraLock = false;
    /// The cursor steers the camera; set on entering the world.
    bool useCursor = false;

private:
    /// What the creature pass looks up each frame, kept so that a frame allocates nothing.
    struct CreaturePass
    {
        std::vector<uint32_t> ids;
        std::vector<TAVCreature*> creatures;
        const CCreatureManager* registry = nullptr; ///< Whose they are.
        uint32_t changes = 0;                       ///< The registries' change count when they were looked up.
    };

    CreaturePass m_pass;
    std::map<int32_t, uint8_t> m_pendingDuels;
    std::map<int32_t, uint8_t> m_activeDuels;
    std::vector<HitRecord> m_hitRecords;
    /// The file name of the last hit sound.
    std::string m_hitSoundName;
    int m_controlTimer = -1; ///< 200 per second.
    int m_sendTimer = -1;    ///< 4 per second.
    CControlCamera m_camera;
    /// Installed for the effect scripts while the object lives.
    std::unique_ptr<CGameEffectScriptHost> m_effectScriptHost;
    std::unique_ptr<CPlayerControl> m_player;
    std::unique_ptr<CShortSiegeWeaponControl> m_shortSiegeWeapon;
    std::unique_ptr<CLongSiegeWeaponControl> m_longSiegeWeapon;
    std::unique_ptr<CShortCastleWeaponControl> m_shortCastleWeapon;
    std::unique_ptr<CLongCastleWeaponControl> m_longCastleWeapon;
    std::unique_ptr<CDropShipControl> m_dropShip;
    uint32_t m_mode = kPlayerMode;
};

/// Null when the registry has no such creature.
const CVector3* GetCreaturePositionById(int32_t id);
/// Only while the game window has the focus and the cursor; the low 8 bits name the key.
bool IsKeyDown(int key);

/// The one in use. The application installs its own; a test may install another.
CCharacterControl& GetCharacterControl();
/// Null while no control is installed.
CCharacterControl* FindCharacterControl();
/// Borrowed.
void SetCharacterControl(CCharacterControl* control);
