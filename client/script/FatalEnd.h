#pragma once

/// Ends the process with this code at once, as a fatal error of a script must. Other threads may be running, holding
/// locks that an orderly end would wait for, so nothing more of the process runs: no static object is destroyed, no
/// library is told that it is unloaded and nothing is flushed.
[[noreturn]] void EndOnFatalError(int code);
