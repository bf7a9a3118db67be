#pragma once

// Steps that both interfaces of the player module share.

#include "common/base/math/Vector3.h"

#include <cstdint>

class CCharacterControl;
class TAVCreature;

namespace control
{
/// Creatures whose prototype lies here are never attacked.
constexpr uint32_t kUntouchableFirst = 3101;
constexpr uint32_t kUntouchableLast = 3499;
inline bool IsUntouchable(int32_t id)
{
    const uint32_t prototype = static_cast<uint32_t>(id) & 0xFFFF;
    return id != -1 && prototype >= kUntouchableFirst && prototype <= kUntouchableLast;
}

/// The game state marks the mount and the status model wears a mount.
bool IsRiding();
/// The own ranged weapon's requirement: false after printing the missing amount, when the attack must wait.
bool CheckRangedRequirement();
/// A bow, crossbow or another ranged weapon is in the active hand.
bool HasRangedWeapon();
/// Prints a text of the table to the chat window as a system line of the own character.
void PrintSystemText(int text);

/// The upper and lower action, direction and position of the creature.
void SendOwnMove(CCharacterControl& control, TAVCreature& own);
/// At a tick of the send timer, the move predicted a quarter second ahead for the moving actions.
void SendPredictedMove(CCharacterControl& control, TAVCreature& own, const CVector3& forward, const CVector3& side);
/// Following ends.
void StopFollowing(CCharacterControl& control);
} // namespace control
