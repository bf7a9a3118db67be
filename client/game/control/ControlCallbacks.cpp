/*
 * Holds the single callback table, created empty on first use.
 */
#include "client/game/control/ControlCallbacks.h"

ControlCallbacks& GetControlCallbacks()
{
    static ControlCallbacks callbacks;
    return callbacks;
}
