#include "client/game/creature/CharacterCallbacks.h"

namespace
{

CreatureCallbacks g_creatureCallbacks;
ControlCallbacks g_controlCallbacks;

} // namespace

CreatureCallbacks& GetCreatureCallbacks()
{
    return g_creatureCallbacks;
}

ControlCallbacks& GetControlCallbacks()
{
    return g_controlCallbacks;
}
