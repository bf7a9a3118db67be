#include "client/game/control/PlayerControl.h"

#include "client/game/control/CharacterControl.h"

bool CPlayerControl::ResolveAttack(uint16_t, uint8_t, uint8_t, uint8_t, float, float, bool, bool)
{
    // TODO(P): the attack resolution of the fight code.
    return false;
}
