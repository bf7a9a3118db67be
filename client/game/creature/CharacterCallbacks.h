#pragma once

// The questions and requests that the control code asks of the game state. The control classes never reach the game
// state, the tables or the request builders themselves: they call through this table, which the start-up fills. A
// slot that is still empty is skipped by the caller, which does nothing and takes the answer 0; `CallSlot` does that:
//
//     const bool sent = CallSlot(GetControlCallbacks().requestRespawn, id) != 0;

#include "client/game/creature/CreatureCallbacks.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

class TAVCreature;

/// The most targets that one attack names.
constexpr size_t kAttackTargetCount = 10;
using OwnAttackTargets = std::array<CreatureId, kAttackTargetCount>;

/// One attack as the control code describes it; `SendOwnAttack` packs it.
struct OwnAttack
{
    CVector3 attackerPosition{}; ///< World units.
    float direction = 0;         ///< Radians.
    uint32_t skillWord = 0;      ///< Its low half is the skill.
    int32_t b = 0;               ///< Bit 0 of the flag byte.
    int32_t c = 0;               ///< Bits 4 to 6.
    int32_t value = 0;           ///< The value byte.
    int32_t d = 0;               ///< Bits 1 to 3.
    int32_t targetCount = 0;
    OwnAttackTargets targets{};
    int32_t e = 0;             ///< Bit 7.
    CVector3 targetPosition{}; ///< World units.
};

/// Read by `CCharacterControl` and its control modules. Target identifiers are -1 for none.
struct ControlCallbacks
{
    /// Sends the own move unless it repeats the last one within a second; 0 without an own creature, else 1.
    int32_t (*sendOwnMove)(uint8_t upperAction, uint8_t lowerAction, float direction,
                           const CVector3& position) = nullptr;
    bool (*requestRespawn)(CreatureId id) = nullptr;
    bool (*hasOwnCreature)() = nullptr;
    bool (*sendOwnAttack)(const OwnAttack& attack) = nullptr;
    /// The scene layer's instance of a ground item; true when the pick-up went out.
    bool (*pickUpFieldItem)(int32_t instanceId) = nullptr;
    std::string_view (*getWeaponMotionType)(std::string_view weapon, std::string_view secondHand,
                                            int32_t classId) = nullptr;
    int32_t (*getWeaponTypeByItemName)(std::string_view itemName) = nullptr;
    void (*onTargetCreatureChanged)(int32_t* target) = nullptr;
    void (*updateSelectedSkillRange)(int32_t* target, int32_t unused) = nullptr;
    /// Mode 0 asks; any other mode acts.
    bool (*canUseSelectedSkill)(int32_t mode) = nullptr;
    bool (*getKeyedPartyTarget)(int32_t* target) = nullptr;
    void (*setWorldInputFlag)(int32_t flag) = nullptr;
    int32_t (*getWorldInputFlag)() = nullptr;
    void (*switchWeaponSetByKey)() = nullptr;
    void (*setCallbackValue)(int32_t value) = nullptr;
    CVector3 (*getMonsterBoundsMin)(CVector3* out, CreatureId id) = nullptr;
    CVector3 (*getMonsterBoundsMax)(CVector3* out, CreatureId id) = nullptr;
    void (*startLogoutCountdown)(int32_t milliseconds) = nullptr;
    void (*startQuitCountdown)(int32_t milliseconds) = nullptr;
    void (*startCharSelectCountdown)(int32_t milliseconds) = nullptr;
    void (*startDelayedItemUse)(int32_t milliseconds) = nullptr;
    void (*startDelayedItemUseAlt)(int32_t milliseconds) = nullptr;
    void (*startNoticeCountdown)(int32_t milliseconds) = nullptr;
    void (*startAuthorizePanelCountdown)(int32_t milliseconds, int32_t value) = nullptr;
    bool (*canAttackWithCurrentWeapon)() = nullptr;
    int32_t (*sendSkillEffectChange)(int32_t value) = nullptr;
    CreatureKind (*getCreatureTypeFromId)(uint32_t id) = nullptr;
    int32_t (*getRelationToOwnCharacter)(CreatureId id) = nullptr;
    uint16_t (*getOwnEnchantLevel)(int32_t index) = nullptr;
    uint16_t (*getOwnEnchantTime)(int32_t index) = nullptr;
    void (*onSkillCooldownEnd)(uint16_t skillCode) = nullptr;
    void (*resetCreatureLinkState)(TAVCreature* creature) = nullptr;
};

/// The control table (the creature table is CreatureCallbacks.h's); every slot starts empty. The start-up fills it
/// once, and a test may fill its own.
ControlCallbacks& GetControlCallbacks();

/// Calls a slot, or answers a value-initialised result when the slot is empty.
template <typename Slot, typename... Args>
auto CallSlot(const Slot& slot, Args&&... args) -> decltype(slot(std::forward<Args>(args)...))
{
    using Result = decltype(slot(std::forward<Args>(args)...));
    if (!slot)
    {
        if constexpr (std::is_void_v<Result>)
            return;
        else
            return Result{};
    }
    return slot(std::forward<Args>(args)...);
}
