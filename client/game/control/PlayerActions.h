#pragma once

// Steps that both interfaces of the player module share.

#include "client/net/protocol/CombatPackets.h"
#include "common/base/math/Vector3.h"

#include <array>
#include <cstddef>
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

/// The creatures that an attack effect hits: those of the target's identifier that have a model.
using AttackTargets = std::array<int32_t, 10>;
/// The attack record of a skill or action used on a target: its low 16 bits, and the three values as the caller gives
/// them.
AttackRecord AttackRecordOf(uint32_t skillWord, int32_t grade, int32_t chargeLevel, int32_t level);
/// Fills `ids` and shows the hit of a plain attack on each; `structureFilter` keeps the structure skills
/// (0x9E01-0x9EFF) to gathering nodes. Answers the count.
size_t CollectAttackTargets(CCharacterControl& control, int32_t targetId, uint32_t skillWord, bool skipProtectedPlayers,
                            bool includeDead, bool structureFilter, AttackTargets& ids);

/// The upper and lower action, direction and position of the creature.
void SendOwnMove(CCharacterControl& control, TAVCreature& own);
/// At a tick of the send timer, the move predicted a quarter second ahead for the moving actions.
void SendPredictedMove(CCharacterControl& control, TAVCreature& own, const CVector3& forward, const CVector3& side);
/// Following ends.
void StopFollowing(CCharacterControl& control);
/// The end of a keyboard frame before the movement: a held or uncontrollable creature stops following; acting
/// cancels the countdowns and following; otherwise sitting, respawning, continuous running and following go on. The
/// aim is released when the trigger is let go while casting, and the creature stops when nothing acted. Answers
/// whether it acted.
bool FinishKeyboardFrame(CCharacterControl& control, TAVCreature& me, bool worldHasMouse, bool held, bool triggerHeld,
                         bool acted);
} // namespace control
