#pragma once

#include "client/gamedata/ScriptError.h"
#include "client/script/Script.h"

/// Runs a script once, after `registerNatives` has bound its functions. False if it is damaged.
template <class Function>
bool RunDataScript(const std::string& path, Function registerNatives)
{
    const ScriptHandle script = ScriptOpen(path);
    if (!script)
        return false;

    ScriptSetErrorHandler(ShowScriptError);
    registerNatives(script);
    ScriptRun(script);
    return true;
}
