/*
 * Keeps the table in a function-local static, built on the first call.
 */
#include "client/game/creature/CreatureCallbacks.h"

CreatureCallbacks& GetCreatureCallbacks()
{
    static CreatureCallbacks callbacks;
    return callbacks;
}
