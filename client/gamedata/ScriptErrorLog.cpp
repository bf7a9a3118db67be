/*
 * Prints script errors to standard error and reports 0 as the button.
 */
#include "client/gamedata/ScriptError.h"

#include <cstdio>

int ShowScriptError(const char* text)
{
    std::fprintf(stderr, "Script Error: %s\n", text);
    return 0;
}
