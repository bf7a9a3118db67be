#pragma once

// The front door of the script system. Open a script, register its native functions, run it once, close it:
//
//     ScriptHandle script = ScriptOpen(path);
//     if (!script)
//         return false;
//     ScriptRegisterFunction(script, [&](int number, std::string_view text) { Set(number, text); }, "AddString");
//     ScriptRun(script);
//     ScriptClose(script);
//
// A fatal error (a missing file, a compile error, a failed registration, a fault of the running script) goes to the
// error handler and then ends the process with a non-zero code. A test can throw from its handler to stay alive.
// Main thread only.

#include "client/script/NativeFunction.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CVirtualMachine;

struct ScriptCloser
{
    void operator()(CVirtualMachine* machine) const;
};

using ScriptHandle = std::unique_ptr<CVirtualMachine, ScriptCloser>;
using ScriptErrorHandler = std::function<void(const char* message)>;

/// Replaces the handler of the whole process and returns the old one. The first one prints to the standard output.
ScriptErrorHandler ScriptSetErrorHandler(ScriptErrorHandler handler);

/// Loads a compiled image (".mcf") or compiles a source (".dat"). Gives null for a file of another kind, a damaged
/// image and a source that does not parse to its end.
ScriptHandle ScriptOpen(const std::string& path);

/// Binds the script's declaration of this name and these argument types; it is fatal when there is none.
void ScriptRegisterFunction(const ScriptHandle& handle, script::NativeFunction function, std::string_view name);

/// The same for a function or lambda, whose parameters give the argument types: `bool`, any other integer or
/// enumeration (int), `float`, and `const char*`, `std::string_view` or `std::string` (string). A text is never null
/// and is valid until the script is closed.
template <class Function>
void ScriptRegisterFunction(const ScriptHandle& handle, Function function, std::string_view name)
{
    ScriptRegisterFunction(handle, script::MakeNative(std::function(std::move(function))), name);
}

/// Runs the top-level statements, calling the natives on this thread. The result carries no meaning.
int ScriptRun(const ScriptHandle& handle);

/// Frees the script with all its strings, as the end of the handle's life does. Accepts null.
void ScriptClose(ScriptHandle& handle);
