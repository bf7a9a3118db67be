#pragma once

#include "client/net/protocol/CombatPackets.h"
#include "common/base/math/Vector3.h"

#include <cstdint>

class TAVCreature;

/// One attack of the own character: where the attacker stands (world units) and faces (radians), the attack record as
/// it goes out, with its target point in world units, and the creatures that it reaches.
struct OwnAttack
{
    CVector3 attackerPosition{};
    float direction = 0;
    AttackRecord attack{};
    AttackTargets targets{};
};

/// The character control's way to the game state, the tables and the requests. The game fills the slots at start-up;
/// the control skips a slot that is still empty, which then does nothing and answers 0.
struct ControlCallbacks
{
    /// Sends the own movement when it changed; 0 without an own creature, else 1.
    int (*SendOwnMove)(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3* position) = nullptr;
    bool (*RequestRespawn)(int32_t creatureId) = nullptr;
    bool (*HasOwnCreature)() = nullptr;
    bool (*SendOwnAttack)(const OwnAttack& attack) = nullptr;
    /// The ground item of that identifier, when the own creature is within reach.
    bool (*PickUpGroundItemInReach)(int32_t itemId) = nullptr;
    int32_t (*GetWeaponTypeByItemName)(const char* itemName) = nullptr;
    void (*OnTargetCreatureChanged)(int32_t* targetId) = nullptr;
    void (*UpdateSelectedSkillRange)(int32_t* targetId, int32_t mode) = nullptr;
    /// Mode 1: the trigger is held; mode 0: it was released.
    bool (*CanUseSelectedSkill)(int32_t mode) = nullptr;
    /// True while the trigger key is held; the target is -1 for the right button.
    bool (*GetKeyedPartyTarget)(int32_t* targetId) = nullptr;
    /// Continuous running.
    void (*SetWorldInputFlag)(int32_t flag) = nullptr;
    int32_t (*GetWorldInputFlag)() = nullptr;
    void (*SwitchWeaponSetByKey)() = nullptr;
    void (*SetCallbackValue)(int32_t value) = nullptr;
    CVector3* (*GetMonsterBoundsMin)(CVector3* out, int32_t creatureId) = nullptr;
    CVector3* (*GetMonsterBoundsMax)(CVector3* out, int32_t creatureId) = nullptr;
    // The game state's countdowns; 0 stops each.
    void (*StartLogoutCountdown)(int32_t milliseconds) = nullptr;
    void (*StartQuitCountdown)(int32_t milliseconds) = nullptr;
    void (*StartCharSelectCountdown)(int32_t milliseconds) = nullptr;
    void (*StartDelayedItemUse)(int32_t milliseconds) = nullptr;
    void (*StartDelayedItemUseAlt)(int32_t milliseconds) = nullptr;
    void (*StartNoticeCountdown)(int32_t milliseconds) = nullptr;
    void (*StartAuthorizePanelCountdown)(int32_t milliseconds, int32_t value) = nullptr;
    bool (*CanAttackWithCurrentWeapon)() = nullptr;
    int (*SendSkillEffectChange)(int32_t value) = nullptr;
    int32_t (*GetCreatureTypeFromId)(int32_t creatureId) = nullptr;
    int32_t (*GetRelationToOwnCharacter)(int32_t creatureId) = nullptr;
    /// Run for every siege object in view each frame.
    void (*ResetCreatureLinkState)(TAVCreature* creature) = nullptr;
};

/// The one table; a test fills or empties its slots.
ControlCallbacks& GetControlCallbacks();
