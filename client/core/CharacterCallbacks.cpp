/*
 * Fills the two callback tables through which the creature and control code reaches the game
 * state. Functions whose signature already fits a slot are stored as they are; the others go
 * through a small adapter or a lambda that converts pointers, ids and strings. The lambdas capture
 * nothing and look up the game data anew on each call, so the tables hold no pointer to a
 * particular CGameData. The control table is filled in three separate steps, and a slot is ready
 * for use only after its own step has run.
 */
#include "client/core/CharacterCallbacks.h"

#include "client/core/CreatureIdRules.h"
#include "client/core/GameData.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/SkillTargets.h"
#include "client/core/WeaponRules.h"
#include "client/core/WorldServices.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureCallbacks.h"

void ResetCreatureLinkState(TAVCreature* creature)
{
    // A null creature, or a mark with any value other than 1, makes this a no-op.
    if (creature != nullptr && creature->marks.actionCancel == 1)
        creature->CheckActionCancel(-1, -1);
}

namespace
{

int32_t SendOwnMoveSlot(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3* position)
{
    // The slot carries a pointer but SendOwnMove takes a reference, so null has to stop here; it
    // answers 0, as a missing own creature does.
    return position == nullptr ? 0 : SendOwnMove(upperAction, lowerAction, direction, *position);
}

int32_t WeaponTypeSlot(const char* name)
{
    // A string_view must not be built from a null pointer, so null is turned into an empty name.
    return GetWeaponTypeByItemName(name != nullptr ? name : "");
}

CVector3* BoundsMinSlot(CVector3* out, int32_t id)
{
    GetMonsterBoundsMin(out, static_cast<CreatureId>(id));
    return out;
}

CVector3* BoundsMaxSlot(CVector3* out, int32_t id)
{
    GetMonsterBoundsMax(out, static_cast<CreatureId>(id));
    return out;
}

} // namespace

void CGameData::InstallCharacterCallbacks()
{
    // The slots are only stored here, not run, which is why client start-up can load the game
    // tables after this call.
    CreatureCallbacks& creatures = GetCreatureCallbacks();
    creatures.getWeaponMotionType = [](const std::string& weapon, const std::string& secondHand, int32_t classId) {
        // The look-up returns a view, while this slot hands its caller a string of its own.
        return std::string(GetWeaponMotionType(weapon, secondHand, classId));
    };
    creatures.getWeaponTypeByItemName = [](const std::string& name) { return GetWeaponTypeByItemName(name); };
    creatures.getCreatureTypeFromId = [](uint32_t id) { return GetCreatureTypeFromId(id); };
    creatures.getRelationToOwnCharacter = [](uint32_t id) { return GetRelationToOwnCharacter(id); };

    ControlCallbacks& control = GetControlCallbacks();
    control.GetWeaponTypeByItemName = WeaponTypeSlot;
    control.OnTargetCreatureChanged = OnTargetCreatureChanged;
    control.UpdateSelectedSkillRange = UpdateSelectedSkillRange;
    control.CanUseSelectedSkill = CanUseSelectedSkill;
    control.GetKeyedPartyTarget = [](int32_t* target) { return GetGameData().GetKeyedPartyTarget(target); };
    control.SetWorldInputFlag = [](int32_t flag) { GetGameData().SetWorldInputFlag(flag); };
    control.GetWorldInputFlag = [] { return GetGameData().GetWorldInputFlag(); };
    control.SwitchWeaponSetByKey = SwitchWeaponSetByKey;
    control.SetCallbackValue = [](int32_t value) { GetGameData().SetCallbackValue(value); };
    control.GetMonsterBoundsMin = BoundsMinSlot;
    control.GetMonsterBoundsMax = BoundsMaxSlot;
    control.StartLogoutCountdown = [](int32_t time) { GetGameData().StartLogoutCountdown(time); };
    control.StartQuitCountdown = [](int32_t time) { GetGameData().StartQuitCountdown(time); };
    control.StartCharSelectCountdown = [](int32_t time) { GetGameData().StartCharSelectCountdown(time); };
    control.StartDelayedItemUse = [](int32_t time) { GetGameData().StartDelayedItemUse(time); };
    control.StartDelayedItemUseAlt = [](int32_t time) { GetGameData().StartDelayedItemUseAlt(time); };
    control.StartNoticeCountdown = [](int32_t time) { GetGameData().StartNoticeCountdown(time); };
    control.StartAuthorizePanelCountdown = [](int32_t time, int32_t value) {
        GetGameData().StartAuthorizePanelCountdown(time, value);
    };
    control.CanAttackWithCurrentWeapon = CanAttackWithCurrentWeapon;
    control.GetCreatureTypeFromId = [](int32_t id) {
        // Ids with bit 31 set arrive as negative numbers; the cast back to unsigned keeps their
        // bits for the kind tests.
        return static_cast<int32_t>(GetCreatureTypeFromId(static_cast<uint32_t>(id)));
    };
    control.GetRelationToOwnCharacter = [](int32_t id) {
        return GetRelationToOwnCharacter(static_cast<CreatureId>(id));
    };
    control.ResetCreatureLinkState = ResetCreatureLinkState;
}

void InstallGameCallbacks(ControlCallbacks& control)
{
    // Only the move needs the adapter, for its position pointer; the attack function is stored
    // directly.
    control.SendOwnMove = SendOwnMoveSlot;
    control.RequestRespawn = [](int32_t id) { return RequestRespawn(static_cast<CreatureId>(id)); };
    control.HasOwnCreature = HasOwnCreature;
    control.SendOwnAttack = SendOwnAttack;
    control.SendSkillEffectChange = SendSkillEffectChange;
}

void InstallFieldItemPickUp(ControlCallbacks& control)
{
    control.PickUpGroundItemInReach = PickUpFieldItem;
}
