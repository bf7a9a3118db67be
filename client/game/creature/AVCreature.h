#pragma once

#include "client/game/creature/CreatureAction.h"
#include "client/game/creature/CreatureKind.h"
#include "common/base/ClassPool.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

class CCharacterControl;
class CCreatureEffect;
class CDamageNumber;
class CGUIImageLabel;
class CGUILabel;
class CY3DGeneralChrModel;
struct CharData;

/// What a player wears and carries, by part.
namespace EquipmentPart
{
constexpr size_t Head = 0;
constexpr size_t Body1 = 1;
constexpr size_t Body2 = 2;
constexpr size_t Body = 3;
constexpr size_t Hand = 4;    ///< "ARM" for Ormuns.
constexpr size_t Foot = 5;    ///< "PELVIS" for Ormuns.
constexpr size_t Shield = 9;  ///< Of weapon set 0; set 1 is the next. Ormuns: the "SKILL" outfit.
constexpr size_t Weapon = 11; ///< Of weapon set 0; set 1 is the next.
constexpr size_t Mount = 13;
constexpr size_t Count = 16;
} // namespace EquipmentPart

/// The 16 part names; an empty name is an empty part.
using EquipmentNames = std::array<std::string, EquipmentPart::Count>;

/// Where a creature holds its weapon.
enum class WeaponState : int32_t
{
    Away = 0, ///< On the back.
    InHand = 1,
    Riding = 2,
};

/// The two animation channels: the upper body (motion mask 1) and the lower body (mask 2).
struct CreatureChannels
{
    uint32_t upper = CreatureAction::Wait;
    uint32_t lower = CreatureAction::Wait;
    bool upperBusy = false; ///< A motion that must not be cut is playing.
    bool lowerBusy = false;
    bool upperLooping = true;
    bool lowerLooping = true;

    /// What a finished or cut motion leaves: both halves loop and may be cut.
    void Free()
    {
        upperLooping = lowerLooping = true;
        upperBusy = lowerBusy = false;
    }
};

/// Jumping, sitting and dying.
struct CreatureMotionState
{
    bool actionLock = false; ///< A dead creature takes one action pair, its death, and refuses the rest.
    bool dead = false;
    bool casting = false; ///< While the creature casts or aims a skill.
    bool jumping = false;
    uint32_t jumpStart = 0; ///< Milliseconds of the system clock.
    bool sitting = false;
    bool takeOff = false;           ///< The JUMP event has lifted the model.
    float removalCountdown = -1.0f; ///< -1 off; death starts it at 1.
    int32_t attackStep = 0;         ///< 0-5: which attack animation comes next.
    int32_t attackPhase = 0;
    bool weaponOut = false;
    uint8_t weaponByte = 0;
    float runBuildUp = 0; ///< 0 to 155.
};

/// A slide along the facing: a push from an effect script or a slide from a skill.
struct CreatureSlide
{
    int32_t frame = -1;
    float speed = 0;
    float acceleration = 0;
    float distance = 0;
    float speedLimit = 0;
    float travelled = 0;
    bool active = false;
};

/// Castle objects, camps and siege weapons, from the siege broadcast.
struct CreatureSiege
{
    uint32_t homeId = 0;   ///< The castle of a castle object, the camp of a camp.
    uint32_t ownerId = 0;  ///< The creature that commands it.
    uint16_t kindCode = 0; ///< The base monster prototype.
    uint8_t kind = 0;      ///< 1-5.
    uint8_t stage = 0;     ///< Camps: 0 normal, 5 lets the owner confirm.
    uint8_t subStage = 0;  ///< Gates: 1 open, 2 closed; mining camps and world weapons: their step.
    uint8_t upgradeStep = 0;
    uint8_t campUpgradeStep = 0;
    uint16_t occupant = 0;
    bool hasBoundingCylinders = false;
    std::array<uint32_t, 10> seats{}; ///< Rider identifiers; 0 is an empty seat.
    uint8_t resetWord = 1;            ///< 1 after every reset; the castle command handler reads it.
};

/// Marks that the broadcasts and the windows keep on a creature.
struct CreatureMarks
{
    bool appearanceComplete = false; ///< The model and parts are final (players: after their appearance arrives).
    bool visible = true;
    bool freed = false;  ///< Counts as absent in the registry.
    bool gmBody = false; ///< Wears the GM body; can't jump.
    bool gmForm = false;
    uint8_t administrator = 0;
    uint8_t grade = 0;
    uint8_t rank = 0;
    uint8_t guildState = 0;  ///< 0, 1 or 2.
    uint8_t affiliation = 0; ///< 0 none, 2 requested, 1 affiliate.
    uint8_t castleFlag = 0;
    uint8_t castleReply = 0;
    uint8_t mercenary = 0;
    uint8_t starCount = 0; ///< Stars drawn over the name.
    bool onBoard = false;  ///< Sits in a vehicle.
    uint8_t vehicleMark = 0;
    // The war notice's two kinds and the broadcast's two war bytes land here; 0 while the creature stays out.
    uint8_t firstWar = 0;  ///< Takes part in the siege (war kind 2 of the notice); siege items ask for it.
    uint8_t secondWar = 0; ///< Takes part in the castle war (war kind 1 of the notice); camp kits ask for it.
    uint8_t nameMark = 0;  ///< 1 shows the name overlay.
    uint8_t actionCancel = 0;
    uint8_t respawnChoice = 0;
    uint8_t launch = 0;
    std::array<uint8_t, 4> followStop{};
    int8_t level = 0;
    uint32_t lookValue = 0;
    std::array<uint8_t, 2> lookExtra{};
    float balloonTime = 0; ///< Milliseconds; the chat balloon shows while above 0.
    /// What its overlays covered when last drawn (left, top, right, bottom from its label point), and how far up the
    /// frame's layout moves them so that they stand clear of nearer creatures; a click on its plate looks there too.
    std::optional<std::array<int, 4>> overlayRoom;
    int overlayLift = 0;
    /// What its plate alone covered, without its words, from the point where it stood; and how far sideways the
    /// plate moves from its label point to lie whole on the screen.
    std::optional<std::array<int, 4>> plateRoom;
    int overlayShift = 0;
    /// Whether its overlays have been placed once, so that the rooms above are known.
    bool overlaysPlaced = false;
    int32_t monsterKind = 0;
    bool timedFlag = false;
};

/// The attack chain of the fight code.
struct CreatureCombat
{
    int32_t combatState = 0; ///< Cleared by a weapon switch.
    int32_t comboStep = 0;
    int32_t chainGrade = 0;
    bool chainPending = false;
    int32_t chainStep = 0;
    bool chainContinues = false;
    int32_t weaponStateCache = 0;
};

/// One creature in view: the player's own character, another player, an NPC, a monster, a siege object or a camp.
/// It knows what the client knows of it, plays its actions on its model, and owns its status effects, its floating
/// numbers and the labels drawn over it. The registry (`CCreatureManager`) makes, owns and destroys it; its model
/// belongs to the registry's pool, and every operation tolerates a creature without one. Main thread only.
class TAVCreature
{
public:
    GAME_CLASS_POOL(TAVCreature)

    /// A creature with a model file, face "FACE01" and hair "HAIR01".
    TAVCreature(uint32_t id, const std::string& name, const std::string& modelFile, const CVector3& position,
                float direction);
    /// A player with face, hair and race.
    TAVCreature(uint32_t id, const std::string& name, const std::string& modelFile, const std::string& face,
                const std::string& hair, uint8_t race, const CVector3& position, float direction);
    /// Broadcast data before anything else is known: no name, no file.
    TAVCreature(uint32_t id, const CVector3& position);
    virtual ~TAVCreature();
    TAVCreature(const TAVCreature&) = delete;
    TAVCreature& operator=(const TAVCreature&) = delete;

    /// Back to a fresh state, with a new creation serial, status effects and floating numbers. `keepAppearance`
    /// keeps the part names, race, class, weapon set and mount states.
    void Reset(bool keepAppearance);
    /// Drops the texts, action records, effects, numbers and labels; runs before the creature is destroyed.
    void ClearEffects();

    uint32_t GetId() const { return m_id; }
    uint32_t GetSerial() const { return m_serial; }
    CreatureKind GetKind() const { return m_kind; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetModelName() const { return m_modelFile; }
    void SetModelName(const std::string& file) { m_modelFile = file; }
    const std::string& GetFaceName() const { return m_face; }
    void SetFaceName(const std::string& face) { m_face = face; }
    const std::string& GetHairName() const { return m_hair; }
    void SetHairName(const std::string& hair) { m_hair = hair; }

    /// Borrowed from the registry's pool; null without a model.
    CY3DGeneralChrModel* GetModel() const { return m_model; }
    void SetModel(CY3DGeneralChrModel* model) { m_model = model; }
    CCreatureEffect* GetEffect() const { return m_effect.get(); }
    CDamageNumber* GetDamageNumbers() const { return m_damageNumbers.get(); }
    /// The name label and the three below it; the group of three.
    CGUILabel* GetLabel(size_t index) const { return m_labels[index].get(); }
    CGUILabel* GetLabelGroup() const { return m_labelGroup.get(); }
    CGUIImageLabel* GetSignBoard() const { return m_signBoard.get(); }

    // Place.
    /// Refreshed from the model when there is one.
    const CVector3& GetPosition();
    void SetPosition(const CVector3& position);
    /// Radians; refreshed from the model.
    float GetDirection();
    void SetDirection(float direction);
    /// The name-tag point over the head.
    const CVector3& GetCenterPosition();
    void SetMoveVector(const CVector3& vector) { m_moveVector = vector; }
    const CVector3& GetMoveVector() const { return m_moveVector; }
    float GetModelScale() const { return m_modelScale; }
    void SetModelScale(float scale) { m_modelScale = scale; }
    uint8_t GetShadowMode() const { return m_shadowMode; }
    /// Also how the scene moves the model: 0 not at all, 1 walking with gravity, 2 on the ground, 3 falling into place.
    void SetShadowMode(uint8_t mode);

    // Actions (the action table, the channel machine and the record queue).
    /// The motion name, "SWIM" for every action while the model stands in water.
    std::string GetAnimationName(uint32_t action);
    /// False without a model or when neither channel took its action.
    bool SetAction(uint32_t upper, uint32_t lower);
    bool ApplyActions(uint32_t upper, const std::string& upperName, uint32_t lower, const std::string& lowerName);
    bool SetActionByName(const std::string& upperName, const std::string& lowerName);
    /// The action that a motion name plays; WAIT for a name that no action has.
    uint32_t GetActionByName(const std::string& name) const;
    /// 1 upper, 2 lower, 3 both.
    bool IsChannelLooping(int which) const;
    void UpdateIdleAction();
    /// 0 run, 1 walk right, 2 walk back, 3 walk left.
    void Move(uint8_t kind, float step);
    bool Stop();
    bool SitOrStand();
    /// 1 right, 2 back, 3 left.
    bool Dodge(uint8_t kind);
    /// -1, -1 plays the current or the next aimed pair.
    bool Cast(int32_t upper, int32_t lower);
    void StopCasting();
    /// Starts an attack swing, cutting short the action that it interrupts: -1, -1 chooses the pair from the current
    /// action and the attack step. False when the creature cannot swing now.
    bool CheckActionCancel(int32_t upper, int32_t lower);
    void PlaySkillMotion(const std::string& name);
    void PlayMotionByName(const std::string& name);
    /// Queues a copy of the record; one whose lower action is beyond the table is dropped.
    void QueueAction(const CreatureActionRecord& record);
    /// Per frame: players and siege objects.
    void Update();
    /// Per frame: NPCs and monsters.
    void MonsterUpdate();
    bool Die();
    void Respawn();
    size_t GetQueuedCount() const { return m_queue.size(); }

    // Jumps, slides and footsteps.
    /// True when a moving jump started.
    bool Jump();
    /// False while the creature is in the air.
    bool CheckLanding(CCharacterControl& control);
    /// The jumping flag becomes `flag` and its time now.
    void SetHitTime(bool flag);
    /// The jumping flag; with `check`, a flag set more than 3000 ms ago is cleared first.
    bool CheckTimedFlag(bool check);
    void StartSlide(int32_t frame, float speed, float acceleration, float distance, float speedLimit, float travelled);
    /// One 40 ms step.
    void UpdateSlide();
    void PlayFootstepEffect(const CVector3& from, const CVector3& to, float spacing);

    // Equipment and mounts.
    /// Rebuilds the look from the parts and the grade word; `force` counts every part as changed.
    void ChangeEquipment(const EquipmentNames& parts, uint16_t gradeWord, bool force);
    bool SetWeaponState(WeaponState state);
    /// The grade word the model is given: 0 while grades are not shown for this creature.
    uint16_t GetShownGradeWord() const;
    const EquipmentNames& GetEquipment() const { return m_equipment; }
    uint16_t GetGradeWord() const { return m_gradeWord; }
    int32_t GetWeaponSet() const { return m_weaponSet; }
    void SetWeaponSet(int32_t set) { m_weaponSet = set; }
    uint8_t GetWantedMountState() const { return m_wantedMount; }
    void SetWantedMountState(uint8_t state) { m_wantedMount = state; }
    uint8_t GetMountState() const { return m_mountState; }
    uint8_t GetRace() const { return m_race; }
    int16_t GetClass() const { return m_class; }
    float GetDiagonalTurn() const { return m_diagonalTurn; }
    void SetDiagonalTurn(float angle) { m_diagonalTurn = angle; }

    // Seats of siege weapons and drop ships.
    void SetSeats(const std::array<uint32_t, 10>& seats) { siege.seats = seats; }
    void AssignSeat(uint32_t rider);
    void FreeSeat(uint32_t rider);

    // Prices and facts of siege objects and castle structures.
    int32_t GetLostHPValue() const;
    /// 1000000 without a record or with a maximum of 0.
    int32_t GetLostHPRatio() const;
    /// 0 when the object's or the castle's records are missing.
    uint32_t GetSiegeObjectPrice() const;
    uint32_t GetSiegeObjectValue() const;
    uint32_t GetSiegeObjectMaxHP() const;
    uint8_t GetSiegeUpgradeInfo() const;
    int32_t GetSiegeBuildInfo() const;
    bool IsCastleObject() const;
    bool IsCastleFacilityObject() const;
    bool IsInCalmArea();

    // The stall board over the creature.
    /// One line, or two split at a backslash; `skin` 0 or 1.
    void SetSignBoard(const std::string& text, uint8_t skin);
    void DeleteSignBoard();

    CreatureChannels channels;
    CreatureMotionState motion;
    CreatureSlide slide;
    CreatureSiege siege;
    CreatureMarks marks;
    CreatureCombat combat;

private:
    void Construct(uint32_t id, const CVector3& position, float direction);
    /// Sets the dead flag. What lies dead stands in no one's way: its figure stops being an obstacle to other bodies
    /// as it falls, and is one again once it stands up.
    void SetDead(bool dead);
    CharData* FindRecord() const;
    void RefreshRaceAndClass(const CharData& record);
    void ChangeMount(const CharData& record);
    /// The jump is over where the creature stands: no move is left and both halves are free.
    void EndJump();
    void AttachHandItems(int weaponHolder, int shieldHolder);

    uint32_t m_id = 0;
    CreatureKind m_kind{};
    uint32_t m_serial = 0;
    std::string m_name;
    std::array<std::unique_ptr<CGUILabel>, 4> m_labels;
    std::unique_ptr<CGUILabel[]> m_labelGroup;
    std::unique_ptr<CGUIImageLabel> m_signBoard;
    CY3DGeneralChrModel* m_model = nullptr;
    std::string m_modelFile;
    std::string m_face = "FACE01";
    std::string m_hair = "HAIR01";
    EquipmentNames m_equipment;
    uint16_t m_gradeWord = 0;
    CVector3 m_position{};
    CVector3 m_centerPosition{};
    float m_direction = 0;
    int32_t m_weaponSet = 0;
    uint8_t m_wantedMount = 0;
    uint8_t m_mountState = 0;
    uint8_t m_race = 0;
    int16_t m_class = 0;
    float m_modelScale = 1.0f;
    float m_diagonalTurn = 0;
    CVector3 m_moveVector{};
    CreatureActionRecord m_currentRecord;
    std::deque<CreatureActionRecord> m_queue;
    uint8_t m_shadowMode = 2;
    std::unique_ptr<CCreatureEffect> m_effect;
    std::unique_ptr<CDamageNumber> m_damageNumbers;
};

/// Sets a root model's detail level (0 finest).
void SetModelDetailLevel(CY3DGeneralChrModel* model, int level);
/// The price of a monster prototype, 1000000 when it is absent.
int32_t GetMonsterPrice(uint32_t prototypeId);
/// 10 when the prototype is absent.
int32_t GetMonsterBuildInfo(uint32_t prototypeId);
/// True when the controlled creature has a model and its upper body plays an attack, skill, cast, gather or social
/// action.
bool IsPlayerInActionMotion();
