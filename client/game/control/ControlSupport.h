#pragma once

// What the control modules share: the controlled creature with its model and record, the countdowns and the callback
// slots that may be empty.

#include "client/game/control/ControlCallbacks.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CreatureManager.h"
#include "common/base/math/Scalar.h"

class CY3DGeneralChrModel;
struct CharData;

// A blow that lands: the light it throws on the one hit, and how far above him its strike ends.
constexpr float kHitLightRange = 400;
constexpr int kHitLightFrames = 6;
constexpr float kStrikeHeight = 120;
/// The walking and running speeds of the status, divided by this, are the speeds that the model moves at.
constexpr float kRunSpeedDivisor = 35.0f;

namespace control
{
/// The controlled creature with its model and character record; each may be null.
struct Controlled
{
    TAVCreature* creature = nullptr;
    CY3DGeneralChrModel* model = nullptr;
    CharData* record = nullptr;

    bool IsComplete() const { return creature && model && record; }
};

Controlled GetControlled();
TAVCreature* FindCreature(int32_t id);
bool HasEnchant(const TAVCreature& creature, uint8_t effect);

/// Stops the logout, quit, character-select, delayed item-use, notice and panel countdowns.
void CancelCountdowns();
void SetWorldInputFlag(int32_t flag);
bool GetWorldInputFlag();
void SetCallbackValue(int32_t value);
/// True and `target` filled while the skill trigger is held.
bool GetKeyedPartyTarget(int32_t& target);
bool CanUseSelectedSkill(int32_t mode);
bool CanAttackWithCurrentWeapon();
int32_t GetRelation(int32_t id);
CreatureKind GetKind(int32_t id);
/// The game state lets the player move; true without one.
bool IsControllable();

/// The chat's line as the keyboard interface begins.
constexpr int kKeyboardInterfaceText = 141;
/// Shows high in the middle of the screen which interface has begun.
void ShowInterfaceEffect(bool keyboard);
} // namespace control
