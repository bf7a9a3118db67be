#pragma once

#include "client/engine/character/manager/CharacterEntry.h"
#include "common/base/math/Vector3.h"

#include <cstdint>

class CCharacterControl;
class TAVCreature;

/// Control mode 0: the own character, with the mouse or the keyboard interface and the player camera.
///
/// With the mouse interface the player clicks the ground to run, holds the button to run on, clicks creatures to
/// attack or talk and ground items to pick them up. With the keyboard interface (or any joystick input) W, A, S and D
/// move and turn relative to the camera, Space dodges or jumps and the left button attacks. Both aim the selected
/// skill with the game state's trigger keys and send the own movement four times a second.
class CPlayerControl
{
public:
    explicit CPlayerControl(CCharacterControl& owner);

    /// When the mode becomes 0: one camera step with this frame's mouse movement and the wheel one step closer.
    void Enter();
    /// The frame of mode 0. 0, or `E_FAIL` when nothing was done or the frame went to the mouse interface.
    long UpdateKeyboard(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y);
    void UpdateMouse(bool worldHasMouse, int32_t interfaceWord, int32_t x, int32_t y);
    /// The creature that became the skill target, or null.
    TAVCreature* UpdateSkillTarget(TAVCreature* hovered, int32_t x, int32_t y);
    /// Ends the run that goes on by itself and the following, as every press of the left button in the world does, for
    /// a press that walks nowhere: the character stands.
    void EndRunOn();
    /// The player camera.
    void UpdateCamera(int32_t dx, int32_t dy, int32_t wheel);
    bool ResolveAttack(uint16_t attackWord, uint8_t grade, uint8_t chargeLevel, uint8_t level, float yawOffset,
                       float strength, bool useArea, bool skipProtected);
    /// True when an attack request was sent.
    bool PlayAttackEffect(int32_t targetId, uint32_t skillWord, int32_t grade, int32_t chargeLevel, int32_t level,
                          bool skipProtectedPlayers, bool includeDead);

    /// The own model's scene entry while the player sits in a vehicle; the boarding handlers keep it here.
    CharacterEntry savedEntry;
    bool leftHold = false;
    bool skillAim = false;
    bool interactionOrder = false;
    bool skillOrder = false;
    int32_t attackTarget = -1;
    int32_t skillTarget = -1;
    bool leftPress = false;
    /// This frame's input gave an order.
    bool acted = false;

    /// Shared by the run: the last direction toward a destination farther than 150 units, and the last vertical
    /// difference to it.
    static inline CVector3 runDirection;
    static inline float lastVerticalDifference = -100.0f;

private:
    CCharacterControl& m_owner;
};
