#pragma once

#include "common/base/Format.h"
#include "common/platform/Win32.h"

#include <stdexcept>

/// How the launcher's sound library reports every failure. Its text is meant for a message box.
struct SoundError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

template <typename... Arguments>
[[noreturn]] void ThrowSoundError(std::string_view format, const Arguments&... arguments)
{
    constexpr size_t kMaxTextSize = 255;
    throw SoundError(FormatBounded(kMaxTextSize, format, arguments...));
}

/// Throws a failure; `format` may take the code.
inline void CheckSound(HRESULT result, std::string_view format)
{
    if (FAILED(result))
        ThrowSoundError(format, result);
}
