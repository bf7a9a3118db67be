#pragma once

// What compiled code and the machine that runs it agree on. The numbers are stored in images.

#include <cstddef>
#include <cstdint>

namespace script
{

/// The built-in routines. They follow the cdecl convention and, beyond it, preserve ECX and EDX.
enum class Routine : uint32_t
{
    Itoa,
    Gcvt,
    Malloc,
    Free,
    Strcpy,
    Strcmp,
    Strlen,
    TrackString,
    UntrackString,
};

inline constexpr uint32_t kRoutineCount = 9;

/// From EBP: the saved EBP and the return address lie between it and the arguments.
inline constexpr int32_t kLastArgumentOffset = 8;

/// The stub of a native function is a prologue, a run of NOPs for the call that binding writes, and an epilogue.
inline constexpr uint32_t kStubPatchOffset = 3;

constexpr size_t StubPatchSize(size_t argumentCount)
{
    return 3 * argumentCount + 5;
}

/// The stub of a native `void (int fault, int line)` that the machine binds itself and that never returns. No script
/// can write its name.
inline constexpr char kFaultFunction[] = "<Fault>";

enum class Fault : int32_t
{
    DivisionByZero,
    DivisionOverflow,
    IndexOutOfRange,
};

inline constexpr uint32_t kMaxDataSize = 16 << 20;
inline constexpr uint32_t kStackSize = 512 << 10;

} // namespace script
