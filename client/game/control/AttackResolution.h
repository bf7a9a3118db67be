#pragma once

// The attack of the controlled creature when its swing reaches its hit, shared by the six control modules.

#include <cstdint>

class CCharacterControl;

/// What the module's `ResolveAttack` was asked: the attack word (bit 15 a skill), its grade, charge level and level as
/// the attack record carries them, the turn
/// of the spark effect in degrees, the strength that picks the enhanced effects, and the two rules.
struct AttackRequest
{
    uint16_t attackWord = 0;
    uint8_t grade = 0;
    uint8_t chargeLevel = 0;
    uint8_t level = 0;
    float yawOffset = 0;
    float strength = 0;
    bool useArea = false;
    bool skipProtected = false;
};

/// Finds up to ten creatures that the blow reaches, shows each hit and sends the attack; true when it was sent.
/// `playerRules` adds the rules of the own character: the mount, the height difference and the castle objects that a
/// hit does not push.
bool ResolveControlledAttack(CCharacterControl& control, bool playerRules, const AttackRequest& request);
