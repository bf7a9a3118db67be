#pragma once

// The actions that a creature's two animation channels play, and the records through which movement announcements
// reach a creature.

#include "common/base/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <string_view>

/// Action identifiers with a name of their own in the game's rules. The full table of motion names is in
/// `GetAnimationName`.
namespace CreatureAction
{
constexpr uint32_t Wait = 0;
constexpr uint32_t Run = 1;
constexpr uint32_t Attack = 2;
constexpr uint32_t WalkBack = 4;
constexpr uint32_t WalkLeft = 5;
constexpr uint32_t WalkRight = 6;
constexpr uint32_t Bash = 7;
constexpr uint32_t Walk = 8;
constexpr uint32_t FallDown = 9;
constexpr uint32_t Rest = 10;
constexpr uint32_t SitDown = 11;
constexpr uint32_t StandUp = 12;
constexpr uint32_t AttackAdvance = 13;
constexpr uint32_t AttackLeft = 14;
constexpr uint32_t AttackRight = 15;
constexpr uint32_t AttackRetreat = 16;
constexpr uint32_t Attack2 = 17;
constexpr uint32_t Attack3 = 18;
constexpr uint32_t Attack4 = 19;
constexpr uint32_t Respawn = 20; ///< In a record's lower action; no motion.
constexpr uint32_t Jump = 21;
constexpr uint32_t DodgeLeft = 22;
constexpr uint32_t DodgeRight = 23;
constexpr uint32_t Casting = 24;
constexpr uint32_t Fire1 = 25;
constexpr uint32_t Fire2 = 26;
constexpr uint32_t AimedShot2 = 29;
constexpr uint32_t Attack5 = 30;
constexpr uint32_t Attack6 = 31;
constexpr uint32_t DodgeBack = 32;
constexpr uint32_t AimedShot1 = 33;
constexpr uint32_t JumpAttack = 34;
constexpr uint32_t JumpAttack2 = 35;
constexpr uint32_t DodgeFront = 36;
constexpr uint32_t Land = 37;
constexpr uint32_t JumpB = 38;
constexpr uint32_t JumpC = 40;
constexpr uint32_t Shot = 41;
constexpr uint32_t JumpShot = 42;
constexpr uint32_t Stun = 54;
constexpr uint32_t Hit1 = 57;
constexpr uint32_t WaitH1 = 58;
constexpr uint32_t Hit2 = 59;
constexpr uint32_t WaitH2 = 60;
constexpr uint32_t Facing = 70; ///< A record that only turns and places the creature; no motion.
constexpr uint32_t Swim = 100;
constexpr uint32_t GatherFirst = 111;
constexpr uint32_t GatherLast = 120;
constexpr uint32_t SocialFirst = 151;
constexpr uint32_t SocialLast = 165;
/// Records with a lower action above this are dropped on arrival.
constexpr uint32_t Last = 165;
} // namespace CreatureAction

/// Actions that repeat until they are replaced.
bool IsLoopingAction(uint32_t action);
/// Actions after which a new pair may play as one whole-body motion.
bool IsJoinableAction(uint32_t action);
/// Attack, skill, gather and social actions: those during which the player is "in an action motion".
bool IsActionMotion(uint32_t action);

/// The motion name of an action; empty for an identifier without one.
std::string_view GetActionMotionName(uint32_t action);
/// The inverse of the motion names, for the names that skills and events play by name.
std::optional<uint32_t> FindActionByMotionName(std::string_view name);

/// One step of movement and action announced by the server.
struct CreatureActionRecord
{
    uint32_t lowerAction = 0;
    uint32_t upperAction = 0;
    float direction = 0; ///< Radians.
    CVector3 position{};
    float speed = 0;
    uint16_t stepCount = 0;
    uint16_t remainingSteps = 0;
    uint32_t rate = 0;
};

/// The point that a record dead-reckons to: its position moved along its direction by speed x 100 x rate x steps.
CVector3 DeadReckon(const CreatureActionRecord& record);
