#pragma once

// The requests that the control code sends for the own character through its callback table: its moves and attacks,
// its respawn, the skill-effect switch and the pick-up of a ground item.

#include "client/game/control/ControlCallbacks.h"
#include "client/net/protocol/WireTypes.h"
#include "common/base/math/Vector3.h"

#include <cstdint>

bool HasOwnCreature();
/// Sends the own move when it differs from the last or that is more than a second old. 0 without an own creature.
int32_t SendOwnMove(uint8_t upperAction, uint8_t lowerAction, float direction, const CVector3& position);
/// A skill's attack with grade and charge level 0 goes out with charge level 1, unless the selected skill is a toggle.
bool SendOwnAttack(const OwnAttack& attack);
/// By the server kind: cancels a respawn wait, or asks to respawn.
bool RequestRespawn(CreatureId id);
/// While the skill-effect switch is on; always clears the pending value and answers 1.
int32_t SendSkillEffectChange(int32_t value);
/// A ground item closer than 300 units in the horizontal plane.
bool PickUpFieldItem(int32_t instanceId);
