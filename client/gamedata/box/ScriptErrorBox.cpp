/*
 * Shows script errors in a system box and returns its result.
 */
#include "client/gamedata/ScriptError.h"
#include "common/platform/SystemBox.h"

int ShowScriptError(const char* text)
{
    return ShowSystemBox(text, "Script Error");
}
