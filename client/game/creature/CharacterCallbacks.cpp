/*
 * Keeps the single control table and hands out a mutable reference.
 */
#include "client/game/creature/CharacterCallbacks.h"

namespace
{

ControlCallbacks g_controlCallbacks;

} // namespace

ControlCallbacks& GetControlCallbacks()
{
    return g_controlCallbacks;
}
