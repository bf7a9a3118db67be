#pragma once

// Where the game state fills the callback tables of the creature and control code
// (client/game/creature/CreatureCallbacks.h, client/game/control/ControlCallbacks.h): most slots as the game state is
// made (`CGameData::InstallCharacterCallbacks`, defined here), the others by the two functions below.

#include "client/game/control/ControlCallbacks.h"

class TAVCreature;

/// Control slots 1 to 4 and 26, which `CNetworkData::InstallGameCallbacks` fills.
void InstallGameCallbacks(ControlCallbacks& control);
/// Control slot 5, which each new game process fills.
void InstallFieldItemPickUp(ControlCallbacks& control);
/// Ends the cancelable action of a creature whose action-cancel mark is 1.
void ResetCreatureLinkState(TAVCreature* creature);
